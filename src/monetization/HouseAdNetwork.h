#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/HouseCreative.h"
#include "platform/AdNetwork.h"
#include "platform/Ref.h"

namespace crostic {

class AdLayer;
class BuildSettings;

// How the house network answers: fills every request, fills none, fails every request, or fills
// but fails every show. Tests and QA choose it; a shipped build always fills.
enum class AdAnswer { Fill, NoFill, RequestError, ShowError };

// The studio's own ad network, standing in for an outside one: it fills a request a short delay
// after it was made with one of the house creatives (in turn), and shows interstitials and
// rewarded "videos" in a full-screen layer above every scene and a banner strip at an edge of
// the canvas (the AdLayer). Every handler is posted and runs on a later frame of the game's
// loop, as an outside network's would arrive. A response shows once; a show of an unknown,
// spent or other kind of response reports a show error.
class HouseAdNetwork : public AdNetwork {
  public:
    static constexpr std::string_view NAME = "HouseAds";

    struct Config {
        double fillDelay = 1.2;  // seconds from a request to its answer
        AdAnswer answer = AdAnswer::Fill;
        std::vector<HouseCreative> creatives;
    };

    // "fill", "no-fill", "request-error", "show-error".
    static std::optional<AdAnswer> ParseAnswer(std::string_view text);
    // The network the settings choose: "adNetwork" "house" gives the house network with the
    // creatives of the folder and the delay "adFillDelayMs"; "none" (or anything else, logged)
    // gives no network, and the game shows no ads.
    static std::unique_ptr<HouseAdNetwork> FromSettings(const BuildSettings& settings,
                                                        const std::filesystem::path& creatives,
                                                        AdAnswer answer);

    explicit HouseAdNetwork(Config config);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void Initialize(const std::string& appKey, std::function<void(const std::string& networkName)> onSuccess,
                    std::function<void(const AdInitError&)> onFailure) override;
    void SetGdprConsent(bool consent) override;
    void RequestRewardedVideoAd(const std::string& zoneId, AdHandler onResponse,
                                AdRequestErrorHandler onError) override;
    void ShowRewardedVideoAd(const std::string& responseId, AdHandler onOpened, AdHandler onRewarded,
                             AdHandler onClosed, AdShowErrorHandler onError) override;
    void RequestInterstitialAd(const std::string& zoneId, AdHandler onResponse,
                               AdRequestErrorHandler onError) override;
    void ShowInterstitialAd(const std::string& responseId, AdHandler onOpened, AdHandler onClosed,
                            AdShowErrorHandler onError) override;
    void RequestStandardBannerAd(const std::string& zoneId, BannerSize size, AdHandler onResponse,
                                 AdRequestErrorHandler onError) override;
    void ShowStandardBannerAd(const std::string& responseId, AdGravity horizontal, AdGravity vertical,
                              AdHandler onOpened, AdShowErrorHandler onError) override;
    void DisplayStandardBannerAd() override;
    void HideStandardBannerAd() override;
    void DestroyStandardBannerAd(const std::string& responseId) override;

    // Runs the handlers posted before this call, then answers the requests due by now. The ad
    // layer calls it once a frame.
    void Tick(double now);

    // What the layer reports about the full-screen ad it shows.
    void RewardEarned();
    void FullScreenClosed();
    void OpenLink(const HouseCreative& creative);

    bool Consented() const { return consent_; }

  private:
    enum class Kind { Rewarded, Interstitial, Banner };
    struct Response {
        Kind kind;
        std::string zoneId;
        size_t creative;
        bool spent = false;
    };
    struct Pending {
        double due;
        Kind kind;
        std::string zoneId;
        AdHandler onResponse;
        AdRequestErrorHandler onError;
    };
    struct Showing {
        AdModel model;
        AdHandler onRewarded;
        AdHandler onClosed;
        bool rewarded = false;
    };

    void Post(std::function<void()> call);
    void Request(Kind kind, const std::string& zoneId, AdHandler onResponse, AdRequestErrorHandler onError);
    // The response of that kind ready to show, or null with the show error posted.
    Response* Usable(const std::string& responseId, Kind kind, const AdShowErrorHandler& onError);
    void ShowFullScreen(Kind kind, const std::string& responseId, AdHandler onOpened, AdHandler onRewarded,
                        AdHandler onClosed, AdShowErrorHandler onError);
    AdLayer& Layer();
    double Now() const;

    Config config_;
    bool initialized_ = false;
    bool consent_ = false;
    int nextResponse_ = 1;
    size_t nextCreative_ = 0;
    std::vector<std::function<void()>> posted_;
    std::vector<Pending> pending_;
    std::map<std::string, Response> responses_;
    std::optional<Showing> showing_;
    std::string banner_;
    Ref<AdLayer> layer_;
};

}  // namespace crostic
