#include "monetization/StandardBannerScene.h"

#include "monetization/AdSettings.h"
#include "platform/AdNetwork.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Ref.h"
#include "platform/Runtime.h"

namespace crostic {

namespace {

AdNetwork* Network() {
    return Runtime::Instance().Services().ads;
}

}  // namespace

void StandardBannerScene::Start() {
    const PlatformServices& services = Runtime::Instance().Services();
    if (services.ads == nullptr || services.settings == nullptr) {
        return;
    }
    const auto keys = AdSettings::Read(*services.settings, "The banner component's ads",
                                       {"adBannerSceneAppKey", "adBannerSceneZoneId"});
    if (!keys) {
        return;
    }
    appKey = (*keys)[0];
    ZoneID = (*keys)[1];
    ready_ = true;
    Network()->Initialize(
        appKey, [](const std::string& name) { Log::Info("{0} Initialized Successfully.", name); },
        [](const AdInitError& error) { Log::Error("{0}", error.ToString()); });
    Network()->SetGdprConsent(true);
    Request();
}

void StandardBannerScene::Request() {
    if (!ready_ || Network() == nullptr) {
        return;
    }
    Ref<StandardBannerScene> self(this);
    Network()->RequestStandardBannerAd(
        ZoneID, BannerSize::Banner320x50,
        [self](const AdModel& ad) {
            Log::Info("on response {0}", ad.responseId);
            _responseId = ad.responseId;
            if (StandardBannerScene* banner = self.Get()) {
                banner->Show();
            }
        },
        [](const AdRequestError& error) { Log::Error("Error {0}", error.message); });
}

void StandardBannerScene::Show() {
    if (!ready_ || Network() == nullptr) {
        return;
    }
    Network()->ShowStandardBannerAd(
        _responseId, AdGravity::Top, AdGravity::Center,
        [](const AdModel& ad) { Log::Info("onOpenAd {0}", ad.zoneId); },
        [](const AdShowError& error) { Log::Error("onError {0}", error.errorMessage); });
}

void StandardBannerScene::Hide() {
    if (ready_ && Network() != nullptr) {
        Network()->HideStandardBannerAd();
    }
}

void StandardBannerScene::Display() {
    if (ready_ && Network() != nullptr) {
        Network()->DisplayStandardBannerAd();
    }
}

void StandardBannerScene::Destroy() {
    if (ready_ && Network() != nullptr) {
        Network()->DestroyStandardBannerAd(_responseId);
    }
}

}  // namespace crostic
