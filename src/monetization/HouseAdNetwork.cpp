#include "monetization/HouseAdNetwork.h"

#include <fmt/format.h>

#include <utility>

#include "monetization/AdLayer.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/UrlOpener.h"

namespace crostic {

std::optional<AdAnswer> HouseAdNetwork::ParseAnswer(std::string_view text) {
    if (text == "fill") {
        return AdAnswer::Fill;
    }
    if (text == "no-fill") {
        return AdAnswer::NoFill;
    }
    if (text == "request-error") {
        return AdAnswer::RequestError;
    }
    if (text == "show-error") {
        return AdAnswer::ShowError;
    }
    return std::nullopt;
}

std::unique_ptr<HouseAdNetwork> HouseAdNetwork::FromSettings(const BuildSettings& settings,
                                                             const std::filesystem::path& creatives,
                                                             AdAnswer answer) {
    const std::string choice = settings.GetString("adNetwork");
    if (choice != "house") {
        if (choice != "none") {
            Log::Error(
                "HouseAdNetwork: the setting adNetwork is \"{0}\", not \"house\" or \"none\"; ads stay off",
                choice);
        }
        return nullptr;
    }
    Config config;
    config.fillDelay = settings.GetInt("adFillDelayMs", 1200) / 1000.0;
    if (config.fillDelay < 0.0) {
        config.fillDelay = 0.0;
    }
    config.answer = answer;
    config.creatives = HouseCreative::LoadFolder(creatives, &settings);
    return std::make_unique<HouseAdNetwork>(std::move(config));
}

HouseAdNetwork::HouseAdNetwork(Config config) : config_(std::move(config)) {}

HouseAdNetwork::~HouseAdNetwork() {
    if (AdLayer* layer = layer_.Get()) {
        layer->network = nullptr;
    }
}

double HouseAdNetwork::Now() const {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->GetClock().realTime : 0.0;
}

AdLayer& HouseAdNetwork::Layer() {
    if (AdLayer* layer = layer_.Get()) {
        return *layer;
    }
    ScreenObject& object = Runtime::Instance().PersistentRoot().CreateChild("AdLayer");
    object.Transform().Stretch();
    AdLayer& layer = object.AddComponent<AdLayer>();
    layer.network = this;
    layer_ = Ref<AdLayer>(&layer);
    return layer;
}

void HouseAdNetwork::Post(std::function<void()> call) {
    Layer();
    posted_.push_back(std::move(call));
}

void HouseAdNetwork::Tick(double now) {
    std::vector<std::function<void()>> calls;
    calls.swap(posted_);
    for (auto& call : calls) {
        call();
    }
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // What the calls reach (the layer, the game's ad listeners) writes what it likes.
    if (!calls.empty() || !due.empty()) {
        SceneChanges::Mark();
    }
    for (Pending& request : due) {
        if (config_.answer == AdAnswer::NoFill || config_.creatives.empty()) {
            Post([request] {
                if (request.onError) {
                    request.onError({request.zoneId, "No fill: no ad is available for this zone"});
                }
            });
            continue;
        }
        if (config_.answer == AdAnswer::RequestError) {
            Post([request] {
                if (request.onError) {
                    request.onError({request.zoneId, "Request failed: the ad server did not answer"});
                }
            });
            continue;
        }
        const std::string id = fmt::format("house-{0}", nextResponse_++);
        responses_[id] = Response{request.kind, request.zoneId, nextCreative_++ % config_.creatives.size()};
        const AdModel model{id, request.zoneId};
        Post([request, model] {
            if (request.onResponse) {
                request.onResponse(model);
            }
        });
    }
}

void HouseAdNetwork::Initialize(const std::string& appKey,
                                std::function<void(const std::string& networkName)> onSuccess,
                                std::function<void(const AdInitError&)> onFailure) {
    if (appKey.empty()) {
        Post([onFailure] {
            if (onFailure) {
                onFailure({"the app key is empty"});
            }
        });
        return;
    }
    initialized_ = true;
    Post([onSuccess] {
        if (onSuccess) {
            onSuccess(std::string(NAME));
        }
    });
}

void HouseAdNetwork::SetGdprConsent(bool consent) {
    consent_ = consent;
}

void HouseAdNetwork::Request(Kind kind, const std::string& zoneId, AdHandler onResponse,
                             AdRequestErrorHandler onError) {
    if (!initialized_) {
        Post([zoneId, onError] {
            if (onError) {
                onError({zoneId, "The network is not initialised"});
            }
        });
        return;
    }
    Layer();
    pending_.push_back({Now() + config_.fillDelay, kind, zoneId, std::move(onResponse), std::move(onError)});
}

void HouseAdNetwork::RequestRewardedVideoAd(const std::string& zoneId, AdHandler onResponse,
                                            AdRequestErrorHandler onError) {
    Request(Kind::Rewarded, zoneId, std::move(onResponse), std::move(onError));
}

void HouseAdNetwork::RequestInterstitialAd(const std::string& zoneId, AdHandler onResponse,
                                           AdRequestErrorHandler onError) {
    Request(Kind::Interstitial, zoneId, std::move(onResponse), std::move(onError));
}

void HouseAdNetwork::RequestStandardBannerAd(const std::string& zoneId, BannerSize, AdHandler onResponse,
                                             AdRequestErrorHandler onError) {
    Request(Kind::Banner, zoneId, std::move(onResponse), std::move(onError));
}

HouseAdNetwork::Response* HouseAdNetwork::Usable(const std::string& responseId, Kind kind,
                                                 const AdShowErrorHandler& onError) {
    auto fail = [&](const std::string& zoneId, const std::string& message) {
        Post([onError, error = AdShowError{responseId, zoneId, message}] {
            if (onError) {
                onError(error);
            }
        });
        return nullptr;
    };
    const auto it = responses_.find(responseId);
    if (it == responses_.end()) {
        return fail("", "No ad has the response id '" + responseId + "'");
    }
    Response& response = it->second;
    if (response.kind != kind) {
        return fail(response.zoneId, "The response " + responseId + " is an ad of another kind");
    }
    if (config_.answer == AdAnswer::ShowError) {
        return fail(response.zoneId, "The ad could not be shown");
    }
    if (kind != Kind::Banner && response.spent) {
        return fail(response.zoneId, "The ad of response " + responseId + " was already shown");
    }
    if (kind != Kind::Banner && showing_) {
        return fail(response.zoneId, "Another ad is showing");
    }
    return &response;
}

void HouseAdNetwork::ShowFullScreen(Kind kind, const std::string& responseId, AdHandler onOpened,
                                    AdHandler onRewarded, AdHandler onClosed, AdShowErrorHandler onError) {
    Response* response = Usable(responseId, kind, onError);
    if (response == nullptr) {
        return;
    }
    response->spent = true;
    const AdModel model{responseId, response->zoneId};
    showing_ = Showing{model, std::move(onRewarded), std::move(onClosed)};
    const HouseCreative& creative = config_.creatives[response->creative];
    if (kind == Kind::Rewarded) {
        Layer().ShowRewarded(creative);
    } else {
        Layer().ShowInterstitial(creative);
    }
    Post([onOpened, model] {
        if (onOpened) {
            onOpened(model);
        }
    });
}

void HouseAdNetwork::ShowRewardedVideoAd(const std::string& responseId, AdHandler onOpened,
                                         AdHandler onRewarded, AdHandler onClosed,
                                         AdShowErrorHandler onError) {
    ShowFullScreen(Kind::Rewarded, responseId, std::move(onOpened), std::move(onRewarded),
                   std::move(onClosed), std::move(onError));
}

void HouseAdNetwork::ShowInterstitialAd(const std::string& responseId, AdHandler onOpened, AdHandler onClosed,
                                        AdShowErrorHandler onError) {
    ShowFullScreen(Kind::Interstitial, responseId, std::move(onOpened), nullptr, std::move(onClosed),
                   std::move(onError));
}

void HouseAdNetwork::RewardEarned() {
    if (!showing_ || showing_->rewarded) {
        return;
    }
    showing_->rewarded = true;
    Post([handler = showing_->onRewarded, model = showing_->model] {
        if (handler) {
            handler(model);
        }
    });
}

void HouseAdNetwork::FullScreenClosed() {
    if (!showing_) {
        return;
    }
    Showing closed = std::move(*showing_);
    showing_.reset();
    Post([handler = closed.onClosed, model = closed.model] {
        if (handler) {
            handler(model);
        }
    });
}

void HouseAdNetwork::ShowStandardBannerAd(const std::string& responseId, AdGravity horizontal, AdGravity,
                                          AdHandler onOpened, AdShowErrorHandler onError) {
    Response* response = Usable(responseId, Kind::Banner, onError);
    if (response == nullptr) {
        return;
    }
    banner_ = responseId;
    Layer().ShowBanner(config_.creatives[response->creative], horizontal == AdGravity::Top);
    Post([onOpened, model = AdModel{responseId, response->zoneId}] {
        if (onOpened) {
            onOpened(model);
        }
    });
}

void HouseAdNetwork::DisplayStandardBannerAd() {
    if (!banner_.empty()) {
        Layer().SetBannerVisible(true);
    }
}

void HouseAdNetwork::HideStandardBannerAd() {
    if (!banner_.empty()) {
        Layer().SetBannerVisible(false);
    }
}

void HouseAdNetwork::DestroyStandardBannerAd(const std::string& responseId) {
    if (!banner_.empty() && responseId == banner_) {
        banner_.clear();
        Layer().RemoveBanner();
    }
}

void HouseAdNetwork::OpenLink(const HouseCreative& creative) {
    if (creative.link.empty()) {
        return;
    }
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Services().urls->Open(creative.link);
    }
}

}  // namespace crostic
