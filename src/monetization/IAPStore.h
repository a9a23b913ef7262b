#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "monetization/CoinPack.h"
#include "platform/Behaviour.h"
#include "platform/Payment.h"
#include "platform/Ref.h"

namespace crostic {

class Button;
class ScreenObject;
class TextLabel;

// The coin shop: sells the four coin packs through the store's billing service. A pack is bought,
// then consumed, and only a successful consumption credits its coins, through GiveReward. Every
// purchase's signature is checked against the store's public key (the setting "storePublicKey")
// before anything else; with an empty or malformed key the packs show as unavailable and no
// purchase starts.
//
// No paid pack is lost and none is credited twice:
// - before consuming, the purchase is kept under "IAP_PendingTokens" (flushed);
// - a credit writes the purchase under "IAP_CreditedTokens" in the same flush as the coins, and a
//   purchase found there is never credited again;
// - after every successful Connect (the scene's start, the app's return to the foreground), the
//   store's unconsumed purchases are consumed and credited, and a pending purchase the store no
//   longer lists as unconsumed (consumed, then the program died before the coins were saved) is
//   credited.
// Purchases are kept by the SHA-256 digest of their token, never the token itself, and the token
// is never logged.
//
// It drives the shop panel's pieces it is given: the pack buttons (disabled while a purchase runs
// or when the shop is unavailable), the spinner, the message line and the unavailable note.
class IAPStore : public ComponentOf<IAPStore, Behaviour> {
  public:
    static constexpr const char* PUBLIC_KEY_SETTING = "storePublicKey";
    static constexpr const char* CREDITED_TOKENS_KEY = "IAP_CreditedTokens";
    static constexpr const char* PENDING_TOKENS_KEY = "IAP_PendingTokens";
    // How long a success or failure message stays on the panel.
    static constexpr double MESSAGE_SECONDS = 3.0;

    IAPStore() = default;
    // A copy (of a template) makes its own connection when it wakes.
    IAPStore(const IAPStore& other);

    std::string rsaPublicKey;
    Ref<ScreenObject> restorePurchasteBTN;
    std::vector<std::string> GoldProductIDs;
    std::unique_ptr<Payment> payment;

    std::vector<Ref<Button>> packButtons;
    Ref<ScreenObject> spinner;
    Ref<TextLabel> messageText;
    Ref<ScreenObject> unavailableNote;

    // What became of a purchase handed to ConsumeProduct.
    enum class Settlement { Credited, NotCredited, ConsumeFailed, AlreadySettling };

    void BuyProduct(int productIndex);
    // Consumes the purchase and credits it once; the settlement, when asked for, says how it went.
    Routine ConsumeProduct(PurchaseRecord record, std::shared_ptr<Settlement> settlement = nullptr);
    // Credits the pack of that product to the wallet; false (with a warning) for a product the
    // shop does not sell, or when the scene has no wallet.
    bool GiveReward(const std::string& productId);
    void OnPurchaseFailure(const std::string& message);
    void DisableRestorePurchaseBTN();

    bool IsAvailable() const { return available_; }
    bool IsPurchasing() const { return purchasing_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void RemapReferences(const RefRemap& map) override;

  private:
    void StartConnect();
    Routine ConnectAndRecover();
    Routine Buy(int productIndex);
    Settlement Credit(const std::string& digest, const std::string& productId);
    void ComeBack();
    void SetPurchasing(bool purchasing);
    void ShowMessage(const std::u16string& text);
    void RefreshPacks();

    std::set<std::string> CreditedDigests() const;
    std::map<std::string, std::string> PendingPurchases() const;
    void StorePending(const std::map<std::string, std::string>& pending);

    std::vector<CoinPack> packs_;
    bool available_ = false;
    bool purchasing_ = false;
    bool connecting_ = false;
    bool away_ = false;
    // Digests of the purchases being consumed now, so two paths never settle one purchase at once.
    std::set<std::string> settling_;
    RoutineHandle messageRoutine_;
};

}  // namespace crostic
