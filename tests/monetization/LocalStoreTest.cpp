#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "monetization/LocalStore.h"
#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/PlatformServices.h"
#include "platform/PurchaseRecord.h"
#include "platform/Runtime.h"
#include "platform/SecurityCheck.h"

namespace crostic {

namespace {

// A local store over records in a fresh folder, answering inside a runtime stepped by the test;
// its stop points only count.
class LocalStoreTest : public ::testing::Test {
  protected:
    static constexpr double STEP = 1.0 / 60.0;

    LocalStoreTest() {
        runtime = std::make_unique<Runtime>(services);
        runtime->RegisterScene("Empty", [](ScreenObject&) {});
        runtime->LoadSceneNow("Empty");
    }
    ~LocalStoreTest() override { runtime.reset(); }

    std::unique_ptr<LocalStore> Open(StoreTestFailure failure = StoreTestFailure::None) {
        auto store = std::make_unique<LocalStore>(
            dir.Path() / LocalStore::RECORDS_FILE,
            PurchaseSigner::FromPemFile(std::string(CROSTIC_SOURCE_DIR) + "/" + LocalStore::SIGNING_KEY_FILE),
            std::vector<LocalStore::Product>{{"coin_pack_500", u"بستهٔ ۵۰۰ سکه", 35000}}, failure);
        store->SetStopAction([this] { ++stops; });
        return store;
    }

    template <typename T>
    BillingResult<T> Answer(const BillingTask<T>& task) {
        for (int i = 0; i < 300 && !task.IsDone(); ++i) {
            runtime->Frame(STEP);
        }
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }

    // Buys the pack by pressing Pay on the sheet, as a player would.
    BillingResult<SignedPurchase> Buy(LocalStore& store) {
        const BillingTask<SignedPurchase> task = store.Purchase("coin_pack_500", ProductType::InApp, "");
        runtime->Frame(STEP);
        if (store.IsSheetShown()) {
            ScreenObject* pay = runtime->FindObject("StoreSheet/Card/PayButton");
            EXPECT_NE(pay, nullptr);
            pay->GetComponent<Button>()->Click();
        }
        return Answer(task);
    }

    TempDir dir;
    BuildSettings settings = BuildSettings::Load(std::string(CROSTIC_SOURCE_DIR) + "/config/settings.json");
    PlatformServices services;
    std::unique_ptr<Runtime> runtime;
    int stops = 0;
};

TEST_F(LocalStoreTest, SignedPurchasesAreKeptOwnedUntilConsumedAcrossRestarts) {
    const SecurityCheck check = SecurityCheck::Enable(settings.GetString("storePublicKey"));
    std::string token;
    {
        std::unique_ptr<LocalStore> store = Open();
        EXPECT_TRUE(Answer(store->Connect()).Succeeded());
        const BillingResult<SignedPurchase> bought = Buy(*store);
        ASSERT_TRUE(bought.Succeeded()) << bought.message;
        EXPECT_TRUE(check.Verify(bought.data));
        const std::optional<PurchaseRecord> record = PurchaseRecord::FromSigned(bought.data);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->productId, "coin_pack_500");
        token = record->purchaseToken;
    }
    // A new store over the same records, as after a restart.
    std::unique_ptr<LocalStore> store = Open();
    ASSERT_EQ(Answer(store->OwnedPurchases()).data.size(), 1u);
    EXPECT_TRUE(Answer(store->Consume(token)).Succeeded());
    EXPECT_TRUE(Answer(store->OwnedPurchases()).data.empty());
    EXPECT_FALSE(Answer(store->Consume(token)).Succeeded());
    EXPECT_TRUE(Answer(Open()->OwnedPurchases()).data.empty());
}

TEST_F(LocalStoreTest, TestFailuresFailTheirStep) {
    struct Case {
        StoreTestFailure failure;
        bool connects;
        BillingStatus purchase;
        bool consumes;
        int owned;  // after the consume
        int stops;
    };
    const std::vector<Case> cases = {
        {StoreTestFailure::Connect, false, BillingStatus::Success, true, 0, 0},
        {StoreTestFailure::Purchase, true, BillingStatus::Failed, true, 0, 0},
        {StoreTestFailure::Cancel, true, BillingStatus::Cancelled, true, 0, 0},
        {StoreTestFailure::Consume, true, BillingStatus::Success, false, 1, 0},
        {StoreTestFailure::Redeliver, true, BillingStatus::Success, true, 1, 0},
        {StoreTestFailure::StopAfterPayment, true, BillingStatus::Success, true, 0, 1},
        {StoreTestFailure::StopAfterConsume, true, BillingStatus::Success, true, 0, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.Path() / "local-store");
        stops = 0;
        std::unique_ptr<LocalStore> store = Open(c.failure);
        EXPECT_EQ(Answer(store->Connect()).Succeeded(), c.connects) << static_cast<int>(c.failure);
        const BillingResult<SignedPurchase> bought = Buy(*store);
        EXPECT_EQ(bought.status, c.purchase) << static_cast<int>(c.failure);
        if (bought.Succeeded()) {
            const std::string token = PurchaseRecord::FromSigned(bought.data)->purchaseToken;
            EXPECT_EQ(Answer(store->Consume(token)).Succeeded(), c.consumes) << static_cast<int>(c.failure);
        }
        EXPECT_EQ(Answer(store->OwnedPurchases()).data.size(), static_cast<size_t>(c.owned))
            << static_cast<int>(c.failure);
        EXPECT_EQ(stops, c.stops) << static_cast<int>(c.failure);
    }
}

TEST_F(LocalStoreTest, SignatureAndUnknownProductFailuresStillTakeThePayment) {
    const SecurityCheck check = SecurityCheck::Enable(settings.GetString("storePublicKey"));
    std::unique_ptr<LocalStore> badSignature = Open(StoreTestFailure::Signature);
    const BillingResult<SignedPurchase> signedBadly = Buy(*badSignature);
    ASSERT_TRUE(signedBadly.Succeeded());
    EXPECT_FALSE(check.Verify(signedBadly.data));
    badSignature.reset();

    std::filesystem::remove_all(dir.Path() / "local-store");
    std::unique_ptr<LocalStore> unknown = Open(StoreTestFailure::UnknownProduct);
    const BillingResult<SignedPurchase> other = Buy(*unknown);
    ASSERT_TRUE(check.Verify(other.data));
    EXPECT_EQ(PurchaseRecord::FromSigned(other.data)->productId, LocalStore::UNKNOWN_PRODUCT_ID);
}

TEST_F(LocalStoreTest, UnsoldProductsAndDamagedRecordsAreRefused) {
    std::unique_ptr<LocalStore> store = Open();
    EXPECT_EQ(Answer(store->Purchase("coin_pack_9", ProductType::InApp, "")).status,
              BillingStatus::ItemUnavailable);
    EXPECT_EQ(Answer(store->Purchase("coin_pack_500", ProductType::Subscription, "")).status,
              BillingStatus::ItemUnavailable);

    const std::filesystem::path records = dir.Path() / LocalStore::RECORDS_FILE;
    std::filesystem::create_directories(records.parent_path());
    std::ofstream(records) << "{ not json";
    EXPECT_TRUE(Answer(Open()->OwnedPurchases()).data.empty());
    EXPECT_TRUE(std::filesystem::exists(records.string() + ".damaged"));
}

}  // namespace

}  // namespace crostic
