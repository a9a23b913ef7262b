#include "monetization/InterstitialScene.h"

#include "monetization/AdSettings.h"
#include "platform/AdNetwork.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"

namespace crostic {

void InterstitialScene::Awake() {
    const PlatformServices& services = Runtime::Instance().Services();
    if (services.settings != nullptr && services.ads != nullptr) {
        const auto keys = AdSettings::Read(*services.settings, "The interstitial component's ads",
                                           {"adInterstitialSceneZoneId"});
        ZoneID = keys ? keys->front() : std::string();
    }
}

void InterstitialScene::Request_Interstitial() {
    AdNetwork* network = Runtime::Instance().Services().ads;
    if (network == nullptr || ZoneID.empty()) {
        return;
    }
    Ref<InterstitialScene> self(this);
    network->RequestInterstitialAd(
        ZoneID,
        [self](const AdModel& ad) {
            Log::Info("on response {0}", ad.responseId);
            _responseId = ad.responseId;
            if (InterstitialScene* scene = self.Get()) {
                scene->Show_Interstitial();
            }
        },
        [](const AdRequestError& error) { Log::Error("Error {0}", error.message); });
}

void InterstitialScene::Show_Interstitial() {
    AdNetwork* network = Runtime::Instance().Services().ads;
    if (network == nullptr || ZoneID.empty()) {
        return;
    }
    network->ShowInterstitialAd(
        _responseId, [](const AdModel& ad) { Log::Info("onOpenAd {0}", ad.zoneId); },
        [](const AdModel& ad) { Log::Info("onCloseAd {0}", ad.zoneId); },
        [](const AdShowError& error) { Log::Error("onError {0}", error.errorMessage); });
}

}  // namespace crostic
