#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "monetization/AdLayer.h"
#include "monetization/HouseAdNetwork.h"
#include "monetization/TapsellManager.h"
#include "platform/BuildSettings.h"
#include "platform/LogCapture.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TempDir.h"
#include "progression/CoinManager.h"

namespace crostic {

// The shipped ad settings, a house network answering as the test says with one creative whose
// "video" runs one second, and a scene holding a wallet and the ad controller. Frames are half
// a second, the network fills a request within one frame.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr double STEP = 0.5;

    void SetUp() override {
        services.preferences = &store;
        services.settings = &settings;
    }

    HouseCreative Creative() const {
        HouseCreative creative;
        creative.id = "test";
        creative.title = u"آزمون";
        creative.text = u"متن";
        creative.art = "ad-site";
        creative.link = "https://example.com/ad";
        creative.seconds = 1.0;
        return creative;
    }

    // Builds the network and a scene "Ads" with a wallet of 100 coins and the controller.
    void Start(AdAnswer answer, bool withWallet = true) {
        HouseAdNetwork::Config config;
        config.fillDelay = 0.25;
        config.answer = answer;
        config.creatives = {Creative()};
        network = std::make_unique<HouseAdNetwork>(config);
        services.ads = network.get();
        runtime.RegisterScene("Ads", [this, withWallet](ScreenObject& root) {
            if (withWallet) {
                root.CreateChild("CoinManager").AddComponent<CoinManager>().CoinAmount = 100;
            }
            ads = &root.CreateChild("TapsellManager").AddComponent<TapsellManager>();
        });
        runtime.RegisterScene("Elsewhere", [](ScreenObject& root) { root.CreateChild("Nothing"); });
        runtime.LoadSceneNow("Ads");
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(STEP);
        }
    }

    int Coins() const { return store.GetInt("Coins", -1); }
    bool FullScreenShowing() const {
        const AdLayer* layer = AdLayer::live.Get();
        return layer != nullptr && layer->FullScreenShowing();
    }

    LogCapture log;
    TempDir dir;
    PreferenceStore store{dir.Path() / "prefs.db"};
    BuildSettings settings =
        BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / BuildSettings::DEFAULT_FILE);
    PlatformServices services;
    std::unique_ptr<HouseAdNetwork> network;
    Runtime runtime{services};
    Ref<TapsellManager> ads;
};

}  // namespace crostic
