#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FakeBillingService.h"
#include "RuntimeFixture.h"
#include "TestPurchase.h"
#include "platform/Behaviour.h"
#include "platform/Payment.h"

namespace crostic {

namespace {

using namespace test_purchase;

class Waiter : public ComponentOf<Waiter, Behaviour> {};

SignedPurchase Good() {
    return {RECORD, SIGNATURE};
}

SignedPurchase Tampered() {
    std::string json = RECORD;
    json[json.find("500")] = '9';
    return {json, SIGNATURE};
}

class PaymentTest : public RuntimeFixture {
  protected:
    Payment MakePayment(BillingService* with) { return Payment(with, {SecurityCheck::Enable(PUBLIC_KEY)}); }

    // Awaits a task in a routine of the test scene and gives its result once the routine resumed.
    template <typename T>
    std::optional<BillingResult<T>> Await(BillingTask<T> task, int frames = 2) {
        auto result = std::make_shared<std::optional<BillingResult<T>>>();
        owner->StartRoutine(
            [](BillingTask<T> t, std::shared_ptr<std::optional<BillingResult<T>>> out) -> Routine {
                *out = co_await t;
            }(task, result));
        Frames(frames);
        return *result;
    }

    void SetUp() override {
        Build([this](ScreenObject& root) { owner = &root.CreateChild("Owner").AddComponent<Waiter>(); });
        Frames(1);
    }

    Waiter* owner = nullptr;
    FakeBillingService store;
};

TEST_F(PaymentTest, NothingReachesTheStoreBeforeAConnectionOrAfterDisconnect) {
    Payment payment = MakePayment(&store);
    EXPECT_EQ(Await(payment.Purchase("coin_pack_500", ProductType::InApp, ""))->status,
              BillingStatus::NotConnected);
    EXPECT_EQ(Await(payment.Consume("tok"))->status, BillingStatus::NotConnected);
    EXPECT_EQ(Await(payment.OwnedPurchases())->status, BillingStatus::NotConnected);
    EXPECT_EQ(store.Calls(), 0);

    ASSERT_TRUE(Await(payment.Connect())->Succeeded());
    EXPECT_TRUE(payment.IsConnected());
    payment.Disconnect();
    EXPECT_EQ(store.disconnects, 1);
    EXPECT_EQ(Await(payment.Consume("tok"))->status, BillingStatus::NotConnected);
    EXPECT_TRUE(store.consumed.empty());

    Payment none(nullptr, {SecurityCheck::Enable(PUBLIC_KEY)});
    EXPECT_EQ(Await(none.Connect())->status, BillingStatus::NotConnected);
}

TEST_F(PaymentTest, AFailedConnectLeavesItClosedAndALateAnswerCannotReopenIt) {
    Payment payment = MakePayment(&store);
    store.connectAnswer = BillingResult<NoBillingData>::Failure(BillingStatus::Failed, "down");
    const auto failed = Await(payment.Connect());
    EXPECT_EQ(failed->message, "down");
    EXPECT_FALSE(payment.IsConnected());

    store.holdConnect = true;
    const BillingTask<NoBillingData> late = payment.Connect();
    payment.Disconnect();
    store.heldConnect.Complete(BillingResult<NoBillingData>::Success({}));
    EXPECT_TRUE(late.IsDone());
    EXPECT_FALSE(payment.IsConnected());
}

TEST_F(PaymentTest, PurchasesAreReadFromTheirSignedJsonOnlyWhenTheSignatureVerifies) {
    Payment payment = MakePayment(&store);
    ASSERT_TRUE(Await(payment.Connect())->Succeeded());

    store.purchaseAnswer = BillingResult<SignedPurchase>::Success(Good());
    const auto bought = Await(payment.Purchase("coin_pack_500", ProductType::InApp, ""));
    ASSERT_TRUE(bought->Succeeded());
    const PurchaseRecord& record = bought->data;
    EXPECT_EQ(record.orderId, "T.1");
    EXPECT_EQ(record.packageName, "com.example.test");
    EXPECT_EQ(record.productId, "coin_pack_500");
    EXPECT_EQ(record.purchaseToken, "tok-7f3a");
    EXPECT_EQ(record.payload, "");
    EXPECT_EQ(record.purchaseState, 0);
    EXPECT_EQ(record.purchaseTime, 1766534400000);
    EXPECT_EQ(record.originalJson, RECORD);
    EXPECT_EQ(record.dataSignature, SIGNATURE);

    store.purchaseAnswer = BillingResult<SignedPurchase>::Success(Tampered());
    const auto tampered = Await(payment.Purchase("coin_pack_500", ProductType::InApp, ""));
    EXPECT_EQ(tampered->status, BillingStatus::SecurityCheckFailed);
    EXPECT_TRUE(tampered->data.purchaseToken.empty());

    store.purchaseAnswer =
        BillingResult<SignedPurchase>::Failure(BillingStatus::Cancelled, "closed the sheet");
    const auto cancelled = Await(payment.Purchase("coin_pack_500", ProductType::InApp, ""));
    EXPECT_EQ(cancelled->status, BillingStatus::Cancelled);
    EXPECT_EQ(cancelled->message, "closed the sheet");

    // Signed, but not a purchase.
    store.purchaseAnswer = BillingResult<SignedPurchase>::Success({"[]", SIGNATURE});
    EXPECT_FALSE(Await(payment.Purchase("coin_pack_500", ProductType::InApp, ""))->Succeeded());
}

TEST_F(PaymentTest, OwnedPurchasesLeaveOutThoseThatDoNotVerify) {
    Payment payment = MakePayment(&store);
    ASSERT_TRUE(Await(payment.Connect())->Succeeded());
    store.owned = {Tampered(), Good(), {RECORD, ""}};
    const auto owned = Await(payment.OwnedPurchases());
    ASSERT_TRUE(owned->Succeeded());
    ASSERT_EQ(owned->data.size(), 1u);
    EXPECT_EQ(owned->data[0].purchaseToken, "tok-7f3a");
}

TEST_F(PaymentTest, AnAwaitResumesOnALaterFrameNeverInsideTheStoresAnswer) {
    BillingTask<NoBillingData> task;
    bool resumed = false;
    owner->StartRoutine([](BillingTask<NoBillingData> t, bool* flag) -> Routine {
        co_await t;
        *flag = true;
    }(task, &resumed));
    Frames(3);
    EXPECT_FALSE(resumed);
    task.Complete(BillingResult<NoBillingData>::Success({}));
    EXPECT_FALSE(resumed);
    // A second answer is ignored.
    task.Complete(BillingResult<NoBillingData>::Failure(BillingStatus::Failed, "again"));
    EXPECT_TRUE(task.Result().Succeeded());
    Frames(1);
    EXPECT_TRUE(resumed);
}

}  // namespace

}  // namespace crostic
