#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/BillingService.h"

namespace crostic {

// A billing service that answers at once with what the test set and remembers every call.
class FakeBillingService : public BillingService {
  public:
    BillingResult<NoBillingData> connectAnswer = BillingResult<NoBillingData>::Success({});
    BillingResult<SignedPurchase> purchaseAnswer =
        BillingResult<SignedPurchase>::Failure(BillingStatus::Failed, "no purchase set");
    BillingResult<NoBillingData> consumeAnswer = BillingResult<NoBillingData>::Success({});
    std::vector<SignedPurchase> owned;
    // Runs when a consume arrives, before it is answered.
    std::function<void(const std::string& token)> onConsume;
    // Hold the connect answer until the test completes heldConnect.
    bool holdConnect = false;
    BillingTask<NoBillingData> heldConnect;

    int connects = 0;
    int disconnects = 0;
    int ownedQueries = 0;
    std::vector<std::string> purchases;
    std::vector<std::string> consumed;

    int Calls() const {
        return connects + disconnects + ownedQueries + static_cast<int>(purchases.size() + consumed.size());
    }

    BillingTask<NoBillingData> Connect() override {
        ++connects;
        if (holdConnect) {
            heldConnect = BillingTask<NoBillingData>();
            return heldConnect;
        }
        return BillingTask<NoBillingData>::Completed(connectAnswer);
    }
    BillingTask<SignedPurchase> Purchase(const std::string& productId, ProductType,
                                         const std::string&) override {
        purchases.push_back(productId);
        return BillingTask<SignedPurchase>::Completed(purchaseAnswer);
    }
    BillingTask<NoBillingData> Consume(const std::string& token) override {
        consumed.push_back(token);
        if (onConsume) {
            onConsume(token);
        }
        return BillingTask<NoBillingData>::Completed(consumeAnswer);
    }
    BillingTask<std::vector<SignedPurchase>> OwnedPurchases() override {
        ++ownedQueries;
        return BillingTask<std::vector<SignedPurchase>>::Completed(
            BillingResult<std::vector<SignedPurchase>>::Success(owned));
    }
    void Disconnect() override { ++disconnects; }
};

}  // namespace crostic
