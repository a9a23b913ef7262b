#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/SignedPurchase.h"

namespace crostic {

// A bought product as the billing connection hands it to the game. Every field but the two
// signed texts is read out of originalJson, so nothing can be changed beside the signature.
// The purchase token is what consumes the purchase; it is never written to the log.
struct PurchaseRecord {
    std::string orderId;
    std::string purchaseToken;
    std::string payload;
    std::string packageName;
    std::string productId;
    std::string originalJson;
    std::string dataSignature;
    int purchaseState = 0;
    int64_t purchaseTime = 0;  // milliseconds since 1970

    // The JSON keys of a purchase: orderId, purchaseToken, developerPayload, packageName,
    // productId, purchaseState, purchaseTime. Nothing when the text is not such an object or
    // lacks the token or the product.
    static std::optional<PurchaseRecord> FromSigned(const SignedPurchase& signedPurchase);
};

}  // namespace crostic
