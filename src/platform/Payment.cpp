#include "platform/Payment.h"

#include <optional>
#include <utility>

#include "platform/Log.h"

namespace crostic {

// Shared with the steps chained on the store's tasks, which may run after the connection is gone.
struct Payment::State {
    PaymentConfiguration configuration;
    bool connected = false;
    // Bumped by every Connect and Disconnect, so that a late answer to an older Connect cannot
    // mark a closed connection as open.
    int generation = 0;
};

namespace {

constexpr const char* NOT_CONNECTED = "the billing service is not connected";

template <typename T>
BillingTask<T> NotConnected() {
    return BillingTask<T>::Completed(BillingResult<T>::Failure(BillingStatus::NotConnected, NOT_CONNECTED));
}

}  // namespace

Payment::Payment(BillingService* service, PaymentConfiguration configuration)
    : service_(service), state_(std::make_shared<State>()) {
    state_->configuration = std::move(configuration);
}

Payment::~Payment() {
    Disconnect();
}

BillingTask<NoBillingData> Payment::Connect() {
    if (service_ == nullptr) {
        return BillingTask<NoBillingData>::Completed(BillingResult<NoBillingData>::Failure(
            BillingStatus::NotConnected, "no billing service on this device"));
    }
    const int generation = ++state_->generation;
    BillingTask<NoBillingData> answer;
    service_->Connect().Then(
        [state = state_, generation, answer](const BillingResult<NoBillingData>& result) {
            if (state->generation == generation) {
                state->connected = result.Succeeded();
            }
            answer.Complete(result);
        });
    return answer;
}

bool Payment::IsConnected() const {
    return state_->connected;
}

BillingTask<PurchaseRecord> Payment::Purchase(const std::string& productId, ProductType type,
                                              const std::string& payload) {
    if (!state_->connected) {
        return NotConnected<PurchaseRecord>();
    }
    BillingTask<PurchaseRecord> answer;
    service_->Purchase(productId, type, payload)
        .Then([state = state_, answer](const BillingResult<SignedPurchase>& result) {
            if (!result.Succeeded()) {
                answer.Complete(BillingResult<PurchaseRecord>::Failure(result.status, result.message));
                return;
            }
            if (!state->configuration.securityCheck.Verify(result.data)) {
                answer.Complete(BillingResult<PurchaseRecord>::Failure(
                    BillingStatus::SecurityCheckFailed, "the purchase's signature does not verify"));
                return;
            }
            std::optional<PurchaseRecord> record = PurchaseRecord::FromSigned(result.data);
            if (!record) {
                answer.Complete(BillingResult<PurchaseRecord>::Failure(BillingStatus::Failed,
                                                                       "the purchase cannot be read"));
                return;
            }
            answer.Complete(BillingResult<PurchaseRecord>::Success(std::move(*record), result.message));
        });
    return answer;
}

BillingTask<NoBillingData> Payment::Consume(const std::string& purchaseToken) {
    if (!state_->connected) {
        return NotConnected<NoBillingData>();
    }
    return service_->Consume(purchaseToken);
}

BillingTask<std::vector<PurchaseRecord>> Payment::OwnedPurchases() {
    if (!state_->connected) {
        return NotConnected<std::vector<PurchaseRecord>>();
    }
    BillingTask<std::vector<PurchaseRecord>> answer;
    service_->OwnedPurchases().Then(
        [state = state_, answer](const BillingResult<std::vector<SignedPurchase>>& result) {
            if (!result.Succeeded()) {
                answer.Complete(
                    BillingResult<std::vector<PurchaseRecord>>::Failure(result.status, result.message));
                return;
            }
            std::vector<PurchaseRecord> records;
            for (const SignedPurchase& owned : result.data) {
                std::optional<PurchaseRecord> record;
                if (state->configuration.securityCheck.Verify(owned)) {
                    record = PurchaseRecord::FromSigned(owned);
                }
                if (record) {
                    records.push_back(std::move(*record));
                } else {
                    Log::Warning(
                        "Payment: an owned purchase that does not verify or cannot be read was left out");
                }
            }
            answer.Complete(
                BillingResult<std::vector<PurchaseRecord>>::Success(std::move(records), result.message));
        });
    return answer;
}

void Payment::Disconnect() {
    const bool wasConnected = state_->connected;
    state_->connected = false;
    ++state_->generation;
    if (wasConnected && service_ != nullptr) {
        service_->Disconnect();
    }
}

}  // namespace crostic
