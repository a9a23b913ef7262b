#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "progression/StandardBanner.h"

namespace crostic {

class AdNetwork;
class ScreenObject;

// The game's advertising controller, one in each of the scenes "Menu" and "Game". At start it
// initialises the ad network with the app key, gives consent and requests a rewarded video and
// the bottom banner (shown as soon as it loads). CoinReward shows the loaded video and pays 25
// coins when the network says it was watched to the end (also when that word arrives after the
// scene is gone: the reward is then paid to the live wallet, or to the stored balance). Every
// third won puzzle of a scene visit (LevelAdShow) requests an interstitial, shown as soon as it
// loads. Ads are off, and every operation only counts or logs, when the build has no network or
// a key or zone of the wrong form. Handlers reach the controller through weak references.
class TapsellManager : public ComponentOf<TapsellManager, Behaviour>, public StandardBanner {
  public:
    static constexpr int REWARD_COINS = 25;
    static constexpr float NOTICE_SECONDS = 2.5f;

    // The keys and zones, read from the settings of the build at start.
    std::string appKey;
    std::string Rewarded_ZONE_ID;
    std::string VideoAni_ID;
    std::string BANNER_ID;
    // Response identifiers of the last filled request of each kind.
    std::string _RewardedresponseId;
    std::string _AniResponseID;
    std::string _BannerResponseID;
    // Wins since the last interstitial response.
    int VideoAdCounter = 0;
    bool showBanner = true;
    // Shown for a moment when the player asks for a video and none is ready.
    Ref<ScreenObject> noVideoNotice;

    void RequestRewarded();
    void CoinReward();
    void RequestStandardBanner();
    void ShowStandardBanner();
    void ShowHideStandardBanner(bool show) override;
    void RequestInterstitial();
    void ShowInterstitial();
    void LevelAdShow();

    // A rewarded video has loaded and not been shown yet.
    bool RewardedReady() const { return rewardedReady_; }
    bool AdsOn() const { return network_ != nullptr; }

    void Start() override;
    void RemapReferences(const RefRemap& map) override { RemapRef(noVideoNotice, map); }

  private:
    void ShowNoVideoNotice();

    AdNetwork* network_ = nullptr;
    bool rewardedReady_ = false;
};

}  // namespace crostic
