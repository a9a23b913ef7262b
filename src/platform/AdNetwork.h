#pragma once

#include <functional>
#include <string>

namespace crostic {

// An ad the network filled or is showing: the response a later show call names, and its zone.
struct AdModel {
    std::string responseId;
    std::string zoneId;
};

// A request the network could not fill.
struct AdRequestError {
    std::string zoneId;
    std::string message;
};

// A show call that failed: an unknown or spent response, or the network's own trouble.
struct AdShowError {
    std::string responseId;
    std::string zoneId;
    std::string errorMessage;
};

// Why the network did not start.
struct AdInitError {
    std::string message;
    std::string ToString() const { return "AdInitError: " + message; }
};

// Where a banner stands on the screen, as the network numbers the places. The first gravity of a
// banner names the edge (Top or Bottom), the second how it sits along it (Center).
enum class AdGravity { Top = 1, Bottom = 2, Left = 3, Right = 4, Center = 5 };

enum class BannerSize { Banner320x50 = 1 };

using AdHandler = std::function<void(const AdModel&)>;
using AdRequestErrorHandler = std::function<void(const AdRequestError&)>;
using AdShowErrorHandler = std::function<void(const AdShowError&)>;

// The advertising network the game talks to: initialise, consent, and request then show a
// rewarded video, an interstitial and a banner by zone. A filled request answers with a response
// identifier that the show call of its kind needs. Every handler is called on the game's own
// loop, never from inside the call that passed it, and at most once per request or show (the
// opened, rewarded and closed handlers of one show once each); a handler may be called after the
// object that passed it is gone, so handlers hold only weak references.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(const std::string& appKey,
                            std::function<void(const std::string& networkName)> onSuccess,
                            std::function<void(const AdInitError&)> onFailure) = 0;
    // Recorded before any request that follows.
    virtual void SetGdprConsent(bool consent) = 0;

    virtual void RequestRewardedVideoAd(const std::string& zoneId, AdHandler onResponse,
                                        AdRequestErrorHandler onError) = 0;
    // The rewarded handler runs only when the player earned the reward (watched to the end).
    virtual void ShowRewardedVideoAd(const std::string& responseId, AdHandler onOpened, AdHandler onRewarded,
                                     AdHandler onClosed, AdShowErrorHandler onError) = 0;

    virtual void RequestInterstitialAd(const std::string& zoneId, AdHandler onResponse,
                                       AdRequestErrorHandler onError) = 0;
    virtual void ShowInterstitialAd(const std::string& responseId, AdHandler onOpened, AdHandler onClosed,
                                    AdShowErrorHandler onError) = 0;

    virtual void RequestStandardBannerAd(const std::string& zoneId, BannerSize size, AdHandler onResponse,
                                         AdRequestErrorHandler onError) = 0;
    // The banner stays on screen across scene changes until it is hidden or destroyed.
    virtual void ShowStandardBannerAd(const std::string& responseId, AdGravity horizontal, AdGravity vertical,
                                      AdHandler onOpened, AdShowErrorHandler onError) = 0;
    // Show again, or hide, the current banner.
    virtual void DisplayStandardBannerAd() = 0;
    virtual void HideStandardBannerAd() = 0;
    virtual void DestroyStandardBannerAd(const std::string& responseId) = 0;
};

}  // namespace crostic
