#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/BillingService.h"
#include "platform/PaymentConfiguration.h"
#include "platform/PurchaseRecord.h"

namespace crostic {

// The game's connection to the store's billing service. Nothing is asked of the store before
// Connect has succeeded (or after Disconnect): such calls answer NotConnected at once. Every
// purchase the store returns is checked against the configuration's security check before its
// caller sees it: a purchase whose signature does not verify is a SecurityCheckFailed result, and
// is left out of the owned purchases; so is one whose JSON does not read as a purchase. A
// connection without a service (a device with no store) fails to connect.
class Payment {
  public:
    Payment(BillingService* service, PaymentConfiguration configuration);
    ~Payment();
    Payment(const Payment&) = delete;
    Payment& operator=(const Payment&) = delete;

    BillingTask<NoBillingData> Connect();
    bool IsConnected() const;
    BillingTask<PurchaseRecord> Purchase(const std::string& productId, ProductType type,
                                         const std::string& payload);
    BillingTask<NoBillingData> Consume(const std::string& purchaseToken);
    // The purchases paid for and not yet consumed whose signatures verify.
    BillingTask<std::vector<PurchaseRecord>> OwnedPurchases();
    void Disconnect();

  private:
    struct State;
    BillingService* service_;
    std::shared_ptr<State> state_;
};

}  // namespace crostic
