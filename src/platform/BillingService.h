#pragma once

#include <string>
#include <vector>

#include "platform/BillingResult.h"
#include "platform/BillingTask.h"
#include "platform/SignedPurchase.h"

namespace crostic {

// The kinds of product a store sells: one-time (consumable) products and subscriptions.
enum class ProductType { InApp, Subscription };

// The app store's side of in-app billing, as the device reaches it: it connects, takes payments
// (showing its own purchase sheet), consumes bought products, lists the purchases it still holds
// unconsumed, and disconnects. Its answers are unchecked; the game talks to it only through a
// Payment, which checks every purchase's signature. Tasks are completed on the main loop.
class BillingService {
  public:
    virtual ~BillingService() = default;

    virtual BillingTask<NoBillingData> Connect() = 0;
    virtual BillingTask<SignedPurchase> Purchase(const std::string& productId, ProductType type,
                                                 const std::string& payload) = 0;
    virtual BillingTask<NoBillingData> Consume(const std::string& purchaseToken) = 0;
    // The purchases paid for and not yet consumed.
    virtual BillingTask<std::vector<SignedPurchase>> OwnedPurchases() = 0;
    virtual void Disconnect() = 0;
};

}  // namespace crostic
