#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FakeBillingService.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "content/Sha256.h"
#include "monetization/IAPStore.h"
#include "monetization/LocalStore.h"
#include "monetization/PurchaseSigner.h"
#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"
#include "progression/CoinManager.h"

namespace crostic {

namespace {

constexpr int START_COINS = 100;

// The shop in a scene with a wallet of 100 coins, the build's settings (with overrides), the
// real preference store in a fresh folder, and a fake store that signs with the development key.
class IAPStoreTest : public ::testing::Test {
  protected:
    static constexpr double STEP = 1.0 / 60.0;

    void Start(const nlohmann::json& overrides = nlohmann::json::object()) {
        std::ifstream in(std::string(CROSTIC_SOURCE_DIR) + "/config/settings.json");
        nlohmann::json settingsJson = nlohmann::json::parse(in);
        settingsJson.update(overrides);
        std::ofstream(dir.Path() / "settings.json") << settingsJson.dump();
        settings = std::make_unique<BuildSettings>(BuildSettings::Load(dir.Path() / "settings.json"));
        prefs = std::make_unique<PreferenceStore>(PrefsFile());
        services.preferences = prefs.get();
        services.settings = settings.get();
        services.billing = &store;
        runtime = std::make_unique<Runtime>(services);
        runtime->RegisterScene("Menu", [this](ScreenObject& root) { BuildShop(root); });
        runtime->LoadSceneNow("Menu");
        Frames(3);
    }

    void BuildShop(ScreenObject& root) {
        ScreenObject& managers = root.CreateChild("Managers");
        managers.CreateChild("CoinManager").AddComponent<CoinManager>().CoinAmount = START_COINS;
        shop = &managers.CreateChild("IAPStore").AddComponent<IAPStore>();
        for (int i = 0; i < 4; ++i) {
            shop->packButtons.push_back(&root.CreateChild("Pack" + std::to_string(i)).AddComponent<Button>());
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->Frame(STEP);
        }
    }

    ~IAPStoreTest() override { runtime.reset(); }

    std::filesystem::path PrefsFile() const { return dir.Path() / "prefs.db"; }

    // A purchase signed as the local store signs it.
    SignedPurchase Signed(const std::string& productId, const std::string& token) const {
        const std::string json = nlohmann::json{
            {"orderId", "O.1"},
            {"productId", productId},
            {"purchaseToken", token},
            {"purchaseTime", 1},
            {"purchaseState", 0}}.dump();
        return {json, signer.Sign(json)};
    }

    int Coins() const { return prefs->GetInt("Coins", -1); }
    bool Credited(const std::string& token) const {
        return prefs->GetString(IAPStore::CREDITED_TOKENS_KEY).find(Sha256Hex(token)) != std::string::npos;
    }
    nlohmann::json Pending(const PreferenceStore& from) const {
        return nlohmann::json::parse(from.GetString(IAPStore::PENDING_TOKENS_KEY, "{}"));
    }

    TempDir dir;
    PurchaseSigner signer =
        PurchaseSigner::FromPemFile(std::string(CROSTIC_SOURCE_DIR) + "/" + LocalStore::SIGNING_KEY_FILE);
    FakeBillingService store;
    std::unique_ptr<BuildSettings> settings;
    std::unique_ptr<PreferenceStore> prefs;
    PlatformServices services;
    std::unique_ptr<Runtime> runtime;
    IAPStore* shop = nullptr;
};

TEST_F(IAPStoreTest, GiveRewardCreditsTheKnownPacksAndWarnsOfAnUnknownProduct) {
    Start();
    struct Case {
        std::string productId;
        bool known;
        int coins;
    };
    const std::vector<Case> cases = {
        {"coin_pack_150", true, 150},
        {"coin_pack_250", true, 250},
        {"coin_pack_500", true, 500},
        {"coin_pack_1000", true, 1000},
        {"coin_pack_999", false, 0},
        {"COIN_PACK_500", false, 0},
        {"", false, 0},
    };
    int expected = START_COINS;
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(shop->GiveReward(c.productId), c.known) << c.productId;
        expected += c.coins;
        EXPECT_EQ(Coins(), expected) << c.productId;
        EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown Product ID rewarded: " + c.productId),
                  c.known ? 0 : 1);
    }
}

TEST_F(IAPStoreTest, AnIndexOutsideThePacksIsRefusedAndContactsNobody) {
    Start();
    const int callsAfterStart = store.Calls();
    for (int index : {-1, 4, INT_MIN, INT_MAX}) {
        LogCapture log;
        shop->BuyProduct(index);
        Frames(5);
        EXPECT_EQ(log.Count(LogLevel::Error, "Invalid product index requested."), 1) << index;
        EXPECT_FALSE(shop->IsPurchasing()) << index;
    }
    EXPECT_EQ(store.Calls(), callsAfterStart);
    EXPECT_TRUE(store.purchases.empty());
}

TEST_F(IAPStoreTest, APurchaseIsPendingBeforeItsConsumptionAndCreditedWithTheCoinsInOneSave) {
    Start();
    const std::string token = "secret-token-1";
    store.purchaseAnswer = BillingResult<SignedPurchase>::Success(Signed("coin_pack_500", token));
    // What a program killed at the consumption would find on disk.
    nlohmann::json pendingOnDisk;
    int coinsOnDisk = -1;
    store.onConsume = [&](const std::string&) {
        PreferenceStore disk(PrefsFile());
        pendingOnDisk = Pending(disk);
        coinsOnDisk = disk.GetInt("Coins", -1);
    };
    LogCapture log;
    shop->BuyProduct(2);
    EXPECT_TRUE(shop->IsPurchasing());
    EXPECT_FALSE(shop->packButtons[0]->Interactable());
    Frames(6);

    EXPECT_EQ(store.purchases, std::vector<std::string>{"coin_pack_500"});
    EXPECT_EQ(store.consumed, std::vector<std::string>{token});
    EXPECT_EQ(pendingOnDisk, (nlohmann::json{{Sha256Hex(token), "coin_pack_500"}}));
    EXPECT_EQ(coinsOnDisk, START_COINS);
    EXPECT_FALSE(shop->IsPurchasing());
    EXPECT_TRUE(shop->packButtons[0]->Interactable());

    PreferenceStore disk(PrefsFile());
    EXPECT_EQ(disk.GetInt("Coins", -1), START_COINS + 500);
    EXPECT_EQ(disk.GetString(IAPStore::CREDITED_TOKENS_KEY), Sha256Hex(token));
    EXPECT_FALSE(disk.HasKey(IAPStore::PENDING_TOKENS_KEY));
    for (const auto& [level, line] : log.lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST_F(IAPStoreTest, AFailedOrTamperedPurchaseCreditsNothing) {
    Start();
    struct Case {
        const char* what;
        BillingResult<SignedPurchase> purchase;
        BillingResult<NoBillingData> consume;
        const char* logged;
        bool consumed;
    };
    SignedPurchase tampered = Signed("coin_pack_150", "t-2");
    tampered.originalJson[tampered.originalJson.find("150")] = '9';
    const std::vector<Case> cases = {
        {"cancelled", BillingResult<SignedPurchase>::Failure(BillingStatus::Cancelled, "closed"),
         BillingResult<NoBillingData>::Success({}), "Purchase failed because of: closed", false},
        {"tampered", BillingResult<SignedPurchase>::Success(tampered),
         BillingResult<NoBillingData>::Success({}),
         "Purchase failed because of: the purchase's signature does not verify", false},
        {"consume refused", BillingResult<SignedPurchase>::Success(Signed("coin_pack_150", "t-3")),
         BillingResult<NoBillingData>::Failure(BillingStatus::Failed, "busy"),
         "Consumption Failed (User charged but coins not added): busy", true},
    };
    for (const Case& c : cases) {
        store.purchaseAnswer = c.purchase;
        store.consumeAnswer = c.consume;
        store.consumed.clear();
        LogCapture log;
        shop->BuyProduct(0);
        Frames(6);
        EXPECT_EQ(Coins(), START_COINS) << c.what;
        EXPECT_EQ(log.Count(c.consumed ? LogLevel::Error : LogLevel::Warning, c.logged), 1) << c.what;
        EXPECT_EQ(store.consumed.size(), c.consumed ? 1u : 0u) << c.what;
        EXPECT_FALSE(shop->IsPurchasing()) << c.what;
    }
    // The refused consumption stays pending for the next connection; the others left nothing.
    EXPECT_EQ(Pending(*prefs), (nlohmann::json{{Sha256Hex("t-3"), "coin_pack_150"}}));
}

TEST_F(IAPStoreTest, EveryConnectSettlesWhatWasPaidAndCreditsEachPurchaseOnce) {
    // Before this start: "unconsumed" was paid but never consumed; "consumed" was consumed but
    // the program died before saving its coins; "done" was credited and is only left pending.
    {
        PreferenceStore before(PrefsFile());
        before.SetString(
            IAPStore::PENDING_TOKENS_KEY,
            nlohmann::json{{Sha256Hex("consumed"), "coin_pack_250"}, {Sha256Hex("done"), "coin_pack_1000"}}
                .dump());
        before.SetString(IAPStore::CREDITED_TOKENS_KEY, Sha256Hex("done"));
        before.Flush();
    }
    store.owned = {Signed("coin_pack_500", "unconsumed")};
    Start();
    Frames(10);
    EXPECT_EQ(store.connects, 1);
    EXPECT_EQ(store.consumed, std::vector<std::string>{"unconsumed"});
    EXPECT_EQ(Coins(), START_COINS + 500 + 250);
    EXPECT_TRUE(Credited("unconsumed"));
    EXPECT_TRUE(Credited("consumed"));
    EXPECT_FALSE(prefs->HasKey(IAPStore::PENDING_TOKENS_KEY));

    // The app comes back to the foreground and the store delivers the first purchase again.
    shop->OnApplicationPause(true);
    shop->OnApplicationPause(false);
    Frames(10);
    EXPECT_EQ(store.connects, 2);
    EXPECT_EQ(store.consumed, (std::vector<std::string>{"unconsumed", "unconsumed"}));
    EXPECT_EQ(Coins(), START_COINS + 750);

    // A resume without a pause before it connects nothing.
    shop->OnApplicationFocus(true);
    Frames(5);
    EXPECT_EQ(store.connects, 2);
}

TEST_F(IAPStoreTest, AnUnusableStoreKeyLocksThePacksAndIsLoggedOnce) {
    LogCapture log;
    Start({{"storePublicKey", ""}});
    EXPECT_FALSE(shop->IsAvailable());
    EXPECT_FALSE(shop->packButtons[3]->Interactable());
    shop->BuyProduct(1);
    Frames(3);
    // A second scene with a shop reads the same settings.
    runtime->LoadScene("Menu");
    Frames(3);
    EXPECT_EQ(store.Calls(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "the setting storePublicKey is unusable (the key is empty)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "BuyProduct: the shop is unavailable"), 1);
}

TEST_F(IAPStoreTest, TheDevelopmentKeyPairsWithTheBuildsStoreKey) {
    Start();
    ASSERT_TRUE(signer.CanSign());
    const SecurityCheck check = SecurityCheck::Enable(settings->GetString(IAPStore::PUBLIC_KEY_SETTING));
    const SignedPurchase purchase = Signed("coin_pack_150", "pair");
    EXPECT_TRUE(check.Verify(purchase));
    EXPECT_FALSE(check.Verify(purchase.originalJson + " ", purchase.dataSignature));
}

}  // namespace

}  // namespace crostic
