#include "platform/PurchaseRecord.h"

#include <nlohmann/json.hpp>

namespace crostic {

namespace {

std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<PurchaseRecord> PurchaseRecord::FromSigned(const SignedPurchase& signedPurchase) {
    const nlohmann::json object = nlohmann::json::parse(signedPurchase.originalJson, nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    PurchaseRecord record;
    record.orderId = Text(object, "orderId");
    record.purchaseToken = Text(object, "purchaseToken");
    record.payload = Text(object, "developerPayload");
    record.packageName = Text(object, "packageName");
    record.productId = Text(object, "productId");
    record.originalJson = signedPurchase.originalJson;
    record.dataSignature = signedPurchase.dataSignature;
    if (const auto state = object.find("purchaseState");
        state != object.end() && state->is_number_integer()) {
        record.purchaseState = state->get<int>();
    }
    if (const auto time = object.find("purchaseTime"); time != object.end() && time->is_number_integer()) {
        record.purchaseTime = time->get<int64_t>();
    }
    if (record.purchaseToken.empty() || record.productId.empty()) {
        return std::nullopt;
    }
    return record;
}

}  // namespace crostic
