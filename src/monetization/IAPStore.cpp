#include "monetization/IAPStore.h"

#include <nlohmann/json.hpp>

#include "analytics/CrosticEventAnalytics.h"
#include "content/Sha256.h"
#include "monetization/PersianNumber.h"
#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/CoinManager.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

std::string Digest(const std::string& purchaseToken) {
    return Sha256Hex(purchaseToken);
}

}  // namespace

IAPStore::IAPStore(const IAPStore& other)
    : ComponentOf(other),
      rsaPublicKey(other.rsaPublicKey),
      restorePurchasteBTN(other.restorePurchasteBTN),
      GoldProductIDs(other.GoldProductIDs),
      packButtons(other.packButtons),
      spinner(other.spinner),
      messageText(other.messageText),
      unavailableNote(other.unavailableNote) {}

void IAPStore::Awake() {
    const BuildSettings* settings = Runtime::Instance().Services().settings;
    if (settings != nullptr) {
        rsaPublicKey = settings->GetString(PUBLIC_KEY_SETTING);
        packs_ = CoinPack::FromSettings(*settings);
    }
    GoldProductIDs.clear();
    for (const CoinPack& pack : packs_) {
        GoldProductIDs.push_back(pack.productId);
    }
    PaymentConfiguration configuration{SecurityCheck::Enable(rsaPublicKey)};
    available_ = configuration.securityCheck.IsUsable() && !packs_.empty();
    if (!configuration.securityCheck.IsUsable() && settings != nullptr) {
        settings->ReportUnusable(PUBLIC_KEY_SETTING, configuration.securityCheck.Problem());
    }
    payment = std::make_unique<Payment>(Runtime::Instance().Services().billing, std::move(configuration));
}

void IAPStore::Start() {
    DisableRestorePurchaseBTN();
    if (ScreenObject* s = spinner.Get()) {
        s->SetActive(false);
    }
    if (TextLabel* message = messageText.Get()) {
        message->Object().SetActive(false);
    }
    RefreshPacks();
    StartConnect();
}

void IAPStore::RefreshPacks() {
    for (const Ref<Button>& button : packButtons) {
        if (Button* b = button.Get()) {
            b->SetInteractable(available_ && !purchasing_);
        }
    }
    if (ScreenObject* note = unavailableNote.Get()) {
        note->SetActive(!available_);
    }
}

void IAPStore::StartConnect() {
    if (!available_ || connecting_ || payment == nullptr) {
        return;
    }
    connecting_ = true;
    StartRoutine(ConnectAndRecover());
}

Routine IAPStore::ConnectAndRecover() {
    const BillingResult<NoBillingData> connected = co_await payment->Connect();
    connecting_ = false;
    if (!connected.Succeeded()) {
        Log::Warning("IAPStore: the billing connection failed: {0}", connected.message);
        co_return;
    }
    Log::Info("IAPStore: the billing connection is made");

    const BillingResult<std::vector<PurchaseRecord>> owned = co_await payment->OwnedPurchases();
    if (!owned.Succeeded()) {
        Log::Warning("IAPStore: the owned purchases cannot be listed: {0}", owned.message);
        co_return;
    }
    std::set<std::string> listed;
    for (const PurchaseRecord& record : owned.data) {
        listed.insert(Digest(record.purchaseToken));
    }
    // Consumed at the store, but the program ended before the coins were saved.
    const std::set<std::string> credited = CreditedDigests();
    for (const auto& [digest, productId] : PendingPurchases()) {
        if (listed.count(digest) > 0 || settling_.count(digest) > 0) {
            continue;
        }
        if (credited.count(digest) > 0) {
            std::map<std::string, std::string> pending = PendingPurchases();
            pending.erase(digest);
            StorePending(pending);
            Prefs().Flush();
            continue;
        }
        Log::Info("IAPStore: crediting a consumed purchase of {0} whose coins were not saved", productId);
        if (Credit(digest, productId) == Settlement::Credited) {
            ShowMessage(u"خرید قبلی‌ات ثبت شد و سکه‌هایش اضافه شد.");
        }
    }
    // Paid for, never consumed: a failed or interrupted consumption.
    for (const PurchaseRecord& record : owned.data) {
        Log::Info("IAPStore: settling an unconsumed purchase of {0}", record.productId);
        auto settlement = std::make_shared<Settlement>(Settlement::NotCredited);
        co_await ConsumeProduct(record, settlement);
        if (*settlement == Settlement::Credited) {
            ShowMessage(u"خرید قبلی‌ات ثبت شد و سکه‌هایش اضافه شد.");
        }
    }
}

void IAPStore::BuyProduct(int productIndex) {
    if (productIndex < 0 || static_cast<size_t>(productIndex) >= GoldProductIDs.size()) {
        Log::Error("Invalid product index requested.");
        return;
    }
    if (!available_) {
        Log::Warning("BuyProduct: the shop is unavailable; no purchase starts");
        return;
    }
    if (purchasing_) {
        Log::Warning("BuyProduct: a purchase is already running");
        return;
    }
    StartRoutine(Buy(productIndex));
}

Routine IAPStore::Buy(int productIndex) {
    const std::string productId = GoldProductIDs[static_cast<size_t>(productIndex)];
    SetPurchasing(true);
    Log::Info("Attempting to purchase: {0}", productId);
    const BillingResult<PurchaseRecord> bought =
        co_await payment->Purchase(productId, ProductType::InApp, "");
    if (!bought.Succeeded()) {
        OnPurchaseFailure(bought.message);
        ShowMessage(bought.status == BillingStatus::Cancelled ? u"خرید لغو شد." : u"خرید انجام نشد.");
        SetPurchasing(false);
        co_return;
    }
    Log::Info("BuyProduct: the purchase of {0} succeeded (order {1})", bought.data.productId,
              bought.data.orderId);
    auto settlement = std::make_shared<Settlement>(Settlement::NotCredited);
    co_await ConsumeProduct(bought.data, settlement);
    switch (*settlement) {
        case Settlement::Credited:
            for (const CoinPack& pack : packs_) {
                if (pack.productId == bought.data.productId) {
                    ShowMessage(PersianNumber(pack.coins) +
                                u" سکه به سکه‌هایت اضافه شد!");
                }
            }
            break;
        case Settlement::ConsumeFailed:
            ShowMessage(
                u"پرداخت ثبت شد؛ سکه‌ها دفعهٔ بعد که فروشگاه وصل "
                u"شود "
                u"اضافه "
                u"می‌شوند.");
            break;
        case Settlement::NotCredited:
            ShowMessage(u"خرید انجام نشد.");
            break;
        case Settlement::AlreadySettling:
            // The connection's settling took it first and says so itself.
            break;
    }
    SetPurchasing(false);
}

Routine IAPStore::ConsumeProduct(PurchaseRecord record, std::shared_ptr<Settlement> settlement) {
    if (!settlement) {
        settlement = std::make_shared<Settlement>(Settlement::NotCredited);
    }
    const std::string digest = Digest(record.purchaseToken);
    if (!settling_.insert(digest).second) {
        *settlement = Settlement::AlreadySettling;
        co_return;
    }
    const bool alreadyCredited = CreditedDigests().count(digest) > 0;
    if (!alreadyCredited) {
        std::map<std::string, std::string> pending = PendingPurchases();
        pending[digest] = record.productId;
        StorePending(pending);
        Prefs().Flush();
    }
    const BillingResult<NoBillingData> consumed = co_await payment->Consume(record.purchaseToken);
    settling_.erase(digest);
    if (!consumed.Succeeded()) {
        Log::Error("Consumption Failed (User charged but coins not added): {0}", consumed.message);
        *settlement = Settlement::ConsumeFailed;
        co_return;
    }
    Log::Info("Consumption Successful. Adding Coins...");
    *settlement = Credit(digest, record.productId);
}

IAPStore::Settlement IAPStore::Credit(const std::string& digest, const std::string& productId) {
    std::set<std::string> credited = CreditedDigests();
    std::map<std::string, std::string> pending = PendingPurchases();
    if (credited.count(digest) > 0) {
        Log::Info("IAPStore: a purchase of {0} was delivered again; it was credited before", productId);
        if (pending.erase(digest) > 0) {
            StorePending(pending);
            Prefs().Flush();
        }
        return Settlement::NotCredited;
    }
    bool known = false;
    for (const CoinPack& pack : packs_) {
        known = known || pack.productId == productId;
    }
    if (known && CoinManager::instance.Get() == nullptr) {
        // Left pending: the next Connect of a scene with a wallet credits it.
        Log::Error("GiveReward: no wallet in this scene; {0} stays pending", productId);
        return Settlement::NotCredited;
    }
    pending.erase(digest);
    StorePending(pending);
    if (known) {
        credited.insert(digest);
        std::string joined;
        for (const std::string& d : credited) {
            joined += (joined.empty() ? "" : ",") + d;
        }
        Prefs().SetString(CREDITED_TOKENS_KEY, joined);
    }
    // The wallet's save flushes the credited purchase with the coins.
    const bool rewarded = GiveReward(productId);
    Prefs().Flush();
    return rewarded ? Settlement::Credited : Settlement::NotCredited;
}

bool IAPStore::GiveReward(const std::string& productId) {
    const CoinPack* found = nullptr;
    for (const CoinPack& pack : packs_) {
        if (found == nullptr && pack.productId == productId) {
            found = &pack;
        }
    }
    if (found == nullptr) {
        Log::Warning("Unknown Product ID rewarded: {0}", productId);
        return false;
    }
    CoinManager* wallet = CoinManager::instance.Get();
    if (wallet == nullptr) {
        Log::Error("GiveReward: no wallet in this scene");
        return false;
    }
    wallet->AddCoins(found->coins);
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
        analytics->IAPPurchased(productId, static_cast<float>(found->price), found->coins,
                                CrosticEventAnalytics::SceneLevel());
        analytics->CoinsEarned(found->coins, found->source, wallet->CoinAmount);
    }
    Log::Info("GiveReward: {0} coins for {1} (price {2}, source {3}); balance {4}", found->coins, productId,
              found->price, found->source, wallet->CoinAmount);
    return true;
}

void IAPStore::OnPurchaseFailure(const std::string& message) {
    Log::Warning("Purchase failed because of: {0}", message);
}

void IAPStore::DisableRestorePurchaseBTN() {
    if (ScreenObject* button = restorePurchasteBTN.Get()) {
        button->SetActive(false);
    }
}

void IAPStore::SetPurchasing(bool purchasing) {
    purchasing_ = purchasing;
    if (ScreenObject* s = spinner.Get()) {
        s->SetActive(purchasing);
    }
    RefreshPacks();
}

void IAPStore::ShowMessage(const std::u16string& text) {
    TextLabel* message = messageText.Get();
    if (message == nullptr) {
        return;
    }
    message->SetText(text);
    message->Object().SetActive(true);
    StopRoutine(messageRoutine_);
    Ref<TextLabel> label(message);
    messageRoutine_ = StartRoutine([](Ref<TextLabel> shown) -> Routine {
        co_await WaitSeconds(MESSAGE_SECONDS);
        if (TextLabel* l = shown.Get()) {
            l->Object().SetActive(false);
        }
    }(label));
}

std::set<std::string> IAPStore::CreditedDigests() const {
    std::set<std::string> digests;
    const std::string joined = Prefs().GetString(CREDITED_TOKENS_KEY, "");
    size_t start = 0;
    while (start < joined.size()) {
        const size_t comma = joined.find(',', start);
        const size_t end = comma == std::string::npos ? joined.size() : comma;
        if (end > start) {
            digests.insert(joined.substr(start, end - start));
        }
        start = end + 1;
    }
    return digests;
}

std::map<std::string, std::string> IAPStore::PendingPurchases() const {
    std::map<std::string, std::string> pending;
    const nlohmann::json object =
        nlohmann::json::parse(Prefs().GetString(PENDING_TOKENS_KEY, "{}"), nullptr, false);
    if (!object.is_object()) {
        Log::Error("IAPStore: {0} cannot be read", PENDING_TOKENS_KEY);
        return pending;
    }
    for (const auto& [digest, productId] : object.items()) {
        if (productId.is_string()) {
            pending[digest] = productId.get<std::string>();
        }
    }
    return pending;
}

void IAPStore::StorePending(const std::map<std::string, std::string>& pending) {
    if (pending.empty()) {
        Prefs().DeleteKey(PENDING_TOKENS_KEY);
        return;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [digest, productId] : pending) {
        object[digest] = productId;
    }
    Prefs().SetString(PENDING_TOKENS_KEY,
                      object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void IAPStore::ComeBack() {
    if (away_) {
        away_ = false;
        StartConnect();
    }
}

void IAPStore::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        ComeBack();
    } else {
        away_ = true;
    }
}

void IAPStore::OnApplicationPause(bool paused) {
    if (paused) {
        away_ = true;
    } else {
        ComeBack();
    }
}

void IAPStore::OnDestroy() {
    if (payment) {
        payment->Disconnect();
    }
}

void IAPStore::OnApplicationQuit() {
    if (payment) {
        payment->Disconnect();
    }
}

void IAPStore::RemapReferences(const RefRemap& map) {
    RemapRef(restorePurchasteBTN, map);
    for (Ref<Button>& button : packButtons) {
        RemapRef(button, map);
    }
    RemapRef(spinner, map);
    RemapRef(messageText, map);
    RemapRef(unavailableNote, map);
}

}  // namespace crostic
