#pragma once

#include <string>

namespace crostic {

// A purchase as the store sends it: the purchase's JSON text exactly as signed, and the Base64
// RSA signature (SHA1withRSA) of that text. Nothing in it is trusted before the signature is.
struct SignedPurchase {
    std::string originalJson;
    std::string dataSignature;
};

}  // namespace crostic
