#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetization/PurchaseSigner.h"
#include "monetization/StoreSheet.h"
#include "monetization/StoreTestFailure.h"
#include "platform/BillingService.h"
#include "platform/Routine.h"
#include "platform/Trackable.h"

namespace crostic {

class BuildSettings;

// Our stand-in for the app store's billing service, so that the shop works on the desktop and in
// tests. It connects after a short delay, shows its own purchase sheet over the game, and on Pay
// returns the purchase's JSON signed with its development key (SHA1withRSA, Base64), as a store
// does. It keeps its own records of what was bought and consumed in one JSON file, rewritten
// whole (through a temporary file and a rename) before it answers, so a killed program finds
// them as they were. A test failure (see StoreTestFailure) makes it fail a chosen step; the two
// stop points run the stop action, which kills the program at once.
//
// It lives beside the runtime, not in a scene: waits run as routines it owns and the sheet lives
// under the persistent root, so a purchase goes on when the scene that asked for it is gone.
// Create it before the runtime and let it outlive the runtime's objects.
class LocalStore : public BillingService, public Trackable {
  public:
    struct Product {
        std::string productId;
        std::u16string title;
        int price = 0;  // Toman
    };

    static constexpr const char* SIGNING_KEY_FILE = "config/local-store-DEVELOPMENT-ONLY-signing-key.pem";
    static constexpr const char* FAILURE_SETTING = "storeTestFailure";
    static constexpr const char* RECORDS_FILE = "local-store/purchases.json";
    static constexpr const char* PACKAGE_NAME = "com.ramzebeyt.crostic";
    static constexpr const char* UNKNOWN_PRODUCT_ID = "coin_pack_unknown";
    static constexpr double CONNECT_DELAY = 0.4;
    static constexpr double ANSWER_DELAY = 0.3;
    static constexpr double PAYMENT_DELAY = 0.6;

    // The store of this build: the four coin packs of the settings as its catalogue, its records
    // in the data directory, the test failure the settings name (an unknown name is logged and
    // fails nothing).
    static std::unique_ptr<LocalStore> FromSettings(const BuildSettings& settings,
                                                    const std::filesystem::path& dataDirectory,
                                                    const std::filesystem::path& signingKeyFile);

    LocalStore(std::filesystem::path recordsFile, PurchaseSigner signer, std::vector<Product> catalogue,
               StoreTestFailure failure);

    // What the stop points do; the program is killed (SIGKILL) unless a test sets another action.
    void SetStopAction(std::function<void()> stop) { stop_ = std::move(stop); }

    BillingTask<NoBillingData> Connect() override;
    BillingTask<SignedPurchase> Purchase(const std::string& productId, ProductType type,
                                         const std::string& payload) override;
    BillingTask<NoBillingData> Consume(const std::string& purchaseToken) override;
    BillingTask<std::vector<SignedPurchase>> OwnedPurchases() override;
    void Disconnect() override;

    bool IsSheetShown() const { return sheet_.IsShown(); }

  private:
    struct Entry {
        SignedPurchase purchase;
        std::string purchaseToken;
        bool consumed = false;
    };

    Routine AnswerConnect(BillingTask<NoBillingData> answer);
    Routine RunPurchase(Product product, std::string payload, BillingTask<SignedPurchase> answer);
    Routine AnswerConsume(std::string purchaseToken, BillingTask<NoBillingData> answer);
    Routine AnswerOwned(BillingTask<std::vector<SignedPurchase>> answer);
    void StartRoutine(Routine routine);

    const Product* FindProduct(const std::string& productId) const;
    Entry MakePurchase(const Product& product, const std::string& payload);
    void Load();
    bool Save() const;

    std::filesystem::path recordsFile_;
    PurchaseSigner signer_;
    std::vector<Product> catalogue_;
    StoreTestFailure failure_;
    std::function<void()> stop_;
    std::vector<Entry> entries_;
    int nextOrder_ = 1;
    bool purchasing_ = false;
    StoreSheet sheet_;
};

}  // namespace crostic
