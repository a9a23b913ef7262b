#include "progression/DailyRewardManager.h"

#include <tuple>

#include "analytics/CrosticEventAnalytics.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "progression/AudioManager.h"
#include "progression/CoinManager.h"

namespace crostic {

namespace {

constexpr const char* LAST_CLAIM_KEY = "DailyReward_LastClaim";

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

LocalDateTime LocalNow() {
    return Runtime::Instance().Services().localClock->Now();
}

}  // namespace

bool DailyRewardManager::IsRewardAvailable(const std::string& lastClaim, const LocalDateTime& now) {
    const std::optional<LocalDateTime> claimed = LocalDateTime::ParseIso(lastClaim);
    if (!claimed) {
        return true;
    }
    // Earlier than today's midnight means on an earlier calendar day.
    return std::tie(claimed->year, claimed->month, claimed->day) < std::tie(now.year, now.month, now.day);
}

bool DailyRewardManager::IsRewardAvailable() const {
    return IsRewardAvailable(Prefs().GetString(LAST_CLAIM_KEY, ""), LocalNow());
}

void DailyRewardManager::Start() {
    if (ScreenObject* panel = dailyRewardPanel.Get()) {
        panel->SetActive(false);
    }
    CheckAndShowReward();
}

void DailyRewardManager::CheckAndShowReward() {
    canOpenNow = IsRewardAvailable();
    if (Button* button = Btn.Get()) {
        button->SetInteractable(canOpenNow);
    }
}

void DailyRewardManager::ShowRewardPanel() {
    if (!canOpenNow || !dailyRewardPanel) {
        return;
    }
    ClaimReward();
    if (TextLabel* text = rewardText.Get()) {
        text->SetText(ToUtf16(std::to_string(coinsReward)) + u" سکه");
    }
    if (Image* icon = rewardIcon.Get(); icon != nullptr && !coinSprite.empty()) {
        icon->icon = coinSprite;
    }
}

void DailyRewardManager::ClaimReward() {
    GiveReward();
    Prefs().SetString(LAST_CLAIM_KEY, LocalNow().ToIso());
    Prefs().Flush();
    if (ScreenObject* panel = dailyRewardPanel.Get()) {
        Ref<ScreenObject> panelRef(panel);
        Runtime::Instance()
            .Tweens()
            .Scale(*panel, 0.0f, panelScaleDuration * 0.8f)
            .SetEase(Ease::InBack)
            .OnComplete([panelRef] {
                if (ScreenObject* p = panelRef.Get()) {
                    p->SetActive(false);
                }
            });
    }
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("hint");
    }
}

void DailyRewardManager::GiveReward() {
    Button* button = Btn.Get();
    if (button != nullptr) {
        button->SetInteractable(false);
    }
    if (CoinManager* wallet = CoinManager::instance.Get()) {
        wallet->CoinAmount = CoinManager::SaturatingAdd(wallet->CoinAmount, CREDITED_COINS);
        wallet->SaveCoins();
        wallet->AnimateCoinChange();
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            analytics->CoinsEarned(CREDITED_COINS, "DailyReward", wallet->CoinAmount);
        }
    }
    canOpenNow = false;
    const bool pressable = button != nullptr && button->Interactable();
    Log::Info("status of btn >> {0}", pressable ? "True" : "False");
}

}  // namespace crostic
