#pragma once

namespace crostic {

// How a billing operation ended. Anything but Success carries a message saying why.
enum class BillingStatus {
    Success,
    Cancelled,            // the player closed the store's purchase sheet
    Failed,               // the store could not do it (payment refused, consume refused)
    NotConnected,         // asked before a connection was made, or after it was lost
    ItemUnavailable,      // the store sells no product by that identifier
    SecurityCheckFailed,  // the store's answer does not carry a valid signature
};

}  // namespace crostic
