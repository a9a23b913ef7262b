#include "monetization/TapsellManager.h"

#include <climits>

#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "monetization/AdSettings.h"
#include "platform/AdNetwork.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/CoinManager.h"

namespace crostic {

namespace {

// Pays the watched video: to the live wallet, or, when the word of the reward arrives where no
// wallet stands, to the stored balance that the next wallet reads.
void PayReward() {
    if (CoinManager* wallet = CoinManager::instance.Get()) {
        wallet->AddCoins(TapsellManager::REWARD_COINS);
        return;
    }
    PlatformServices& services = Runtime::Instance().Services();
    if (PreferenceStore* store = services.preferences) {
        store->SetInt("Coins",
                      CoinManager::SaturatingAdd(store->GetInt("Coins", 0), TapsellManager::REWARD_COINS));
        store->Flush();
    }
}

void LogRequestError(const AdRequestError& error) {
    Log::Error("Error {0}", error.message);
}

void LogShowError(const AdShowError& error) {
    Log::Error("onError {0}", error.errorMessage);
}

}  // namespace

void TapsellManager::Start() {
    PlatformServices& services = Runtime::Instance().Services();
    if (services.ads == nullptr || services.settings == nullptr) {
        return;
    }
    const auto keys =
        AdSettings::Read(*services.settings, "Advertising",
                         {"adAppKey", "adRewardedZoneId", "adInterstitialZoneId", "adBannerZoneId"});
    if (!keys) {
        return;
    }
    appKey = (*keys)[0];
    Rewarded_ZONE_ID = (*keys)[1];
    VideoAni_ID = (*keys)[2];
    BANNER_ID = (*keys)[3];
    network_ = services.ads;
    network_->Initialize(
        appKey, [](const std::string& name) { Log::Info("{0} Initialized Successfully.", name); },
        [](const AdInitError& error) { Log::Error("{0}", error.ToString()); });
    network_->SetGdprConsent(true);
    RequestRewarded();
    RequestStandardBanner();
}

void TapsellManager::RequestRewarded() {
    if (network_ == nullptr) {
        return;
    }
    Ref<TapsellManager> self(this);
    network_->RequestRewardedVideoAd(
        Rewarded_ZONE_ID,
        [self](const AdModel& ad) {
            Log::Info("Requested");
            Log::Info("on response {0}", ad.responseId);
            if (TapsellManager* ads = self.Get()) {
                ads->_RewardedresponseId = ad.responseId;
                ads->rewardedReady_ = true;
            }
        },
        LogRequestError);
}

void TapsellManager::CoinReward() {
    if (!rewardedReady_) {
        ShowNoVideoNotice();
    }
    if (network_ == nullptr) {
        return;
    }
    rewardedReady_ = false;
    Ref<TapsellManager> self(this);
    network_->ShowRewardedVideoAd(
        _RewardedresponseId,
        [self](const AdModel& ad) {
            Log::Info("onOpenAd {0}", ad.zoneId);
            if (TapsellManager* ads = self.Get()) {
                ads->RequestRewarded();
            }
        },
        [](const AdModel& ad) {
            PayReward();
            if (CrosticGameAnalytics* analytics = CrosticGameAnalytics::Instance.Get()) {
                analytics->TrackAdWatched("Rewarded 25 Coins");
            }
            if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
                const bool menu = Runtime::Instance().ActiveSceneName() == "Menu";
                analytics->AdWatched(menu ? "Menu" : "InGame", "RewardedAd", REWARD_COINS,
                                     CrosticEventAnalytics::SceneLevel());
            }
            Log::Info("onReward {0}", ad.zoneId);
        },
        [](const AdModel& ad) { Log::Info("onCloseAd {0}", ad.zoneId); }, LogShowError);
}

void TapsellManager::ShowNoVideoNotice() {
    ScreenObject* notice = noVideoNotice.Get();
    if (notice == nullptr) {
        return;
    }
    notice->SetActive(true);
    TweenManager& tweens = Runtime::Instance().Tweens();
    tweens.Kill(notice);
    Ref<ScreenObject> shown(notice);
    tweens.DelayedCall(
        NOTICE_SECONDS,
        [shown] {
            if (ScreenObject* n = shown.Get()) {
                n->SetActive(false);
            }
        },
        notice);
}

void TapsellManager::RequestStandardBanner() {
    if (network_ == nullptr) {
        return;
    }
    Ref<TapsellManager> self(this);
    network_->RequestStandardBannerAd(
        BANNER_ID, BannerSize::Banner320x50,
        [self](const AdModel& ad) {
            Log::Info("on response {0}", ad.responseId);
            if (TapsellManager* ads = self.Get()) {
                ads->_BannerResponseID = ad.responseId;
                ads->ShowStandardBanner();
            }
        },
        LogRequestError);
}

void TapsellManager::ShowStandardBanner() {
    if (network_ == nullptr) {
        return;
    }
    network_->ShowStandardBannerAd(
        _BannerResponseID, AdGravity::Bottom, AdGravity::Center,
        [](const AdModel& ad) { Log::Info("onOpenAd {0}", ad.zoneId); }, LogShowError);
}

void TapsellManager::ShowHideStandardBanner(bool show) {
    showBanner = show;
    if (network_ == nullptr) {
        return;
    }
    if (show) {
        network_->DisplayStandardBannerAd();
    } else {
        network_->HideStandardBannerAd();
    }
}

void TapsellManager::LevelAdShow() {
    Log::Info("HERE");
    const int taken = VideoAdCounter;
    if (VideoAdCounter < INT_MAX) {
        ++VideoAdCounter;
    }
    if (taken == 2) {
        RequestInterstitial();
    }
}

void TapsellManager::RequestInterstitial() {
    if (network_ == nullptr) {
        return;
    }
    Ref<TapsellManager> self(this);
    network_->RequestInterstitialAd(
        VideoAni_ID,
        [self](const AdModel& ad) {
            Log::Info("on response {0}", ad.responseId);
            if (TapsellManager* ads = self.Get()) {
                ads->_AniResponseID = ad.responseId;
                ads->ShowInterstitial();
                ads->VideoAdCounter = 0;
            }
        },
        LogRequestError);
}

void TapsellManager::ShowInterstitial() {
    if (network_ == nullptr) {
        return;
    }
    network_->ShowInterstitialAd(
        _AniResponseID, [](const AdModel& ad) { Log::Info("onOpenAd {0}", ad.zoneId); },
        [](const AdModel& ad) { Log::Info("onCloseAd {0}", ad.zoneId); }, LogShowError);
}

}  // namespace crostic
