#pragma once

#include <optional>
#include <string_view>

namespace crostic {

// The step a local store is told to fail, for tests (the setting "storeTestFailure"):
//   ""                    nothing fails
//   "connect"             connecting fails
//   "purchase"            the payment is refused
//   "cancel"              the player cancels at once
//   "consume"             consuming fails (the purchase stays owned)
//   "signature"           purchases carry a signature that does not verify
//   "unknown-product"     the purchase names a product the game does not sell
//   "redeliver"           a consume answers success but the purchase stays owned
//   "stop-after-payment"  the program is killed once the payment is taken
//   "stop-after-consume"  the program is killed once the purchase is consumed
enum class StoreTestFailure {
    None,
    Connect,
    Purchase,
    Cancel,
    Consume,
    Signature,
    UnknownProduct,
    Redeliver,
    StopAfterPayment,
    StopAfterConsume,
};

// Nothing for a text that names no failure.
std::optional<StoreTestFailure> ParseStoreTestFailure(std::string_view text);

}  // namespace crostic
