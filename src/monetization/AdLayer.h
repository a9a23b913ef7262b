#pragma once

#include "monetization/HouseCreative.h"
#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/TextLabel.h"

namespace crostic {

class HouseAdNetwork;
class ScreenObject;

// The house network's screen: a persistent object above every scene holding the full-screen ad
// (an interstitial whose close control appears after a countdown, or a rewarded "video" whose
// progress bar pays only when it runs to the end) and the banner strip, 320x50 of the network's
// units scaled by the portrait canvas (1080/320) on either canvas, centred at an edge of the
// portrait canvas and at the bottom left of the landscape one. While a full-screen
// ad is up it holds the keys: the back key closes an interstitial once its close control shows,
// and a rewarded video at any time (early, without the reward). A scene change closes it. A tap
// on a creative opens its link. Every frame it lets the network run its posted handlers.
class AdLayer : public ComponentOf<AdLayer, Behaviour> {
  public:
    static constexpr float BANNER_WIDTH = 320.0f;
    static constexpr float BANNER_HEIGHT = 50.0f;
    static constexpr float UNIT = 1080.0f / 320.0f;
    static constexpr double CLOSE_COUNTDOWN = 5.0;

    // The live layer, if a network has made one.
    static inline Ref<AdLayer> live;

    HouseAdNetwork* network = nullptr;

    void ShowInterstitial(const HouseCreative& creative);
    void ShowRewarded(const HouseCreative& creative);
    bool FullScreenShowing() const { return showing_; }
    // Closes the full-screen ad as the player would; the network is told.
    void CloseFullScreen();

    void ShowBanner(const HouseCreative& creative, bool atTop);
    void SetBannerVisible(bool visible);
    void RemoveBanner();
    // How much of the canvas's bottom edge the banner covers now (0 when it is not shown).
    float BannerBottomInset() const;
    const ScreenObject* BannerObject() const { return banner_.Get(); }

    void Awake() override;
    void Update() override;
    bool ReportsItsWrites() const override { return true; }
    void OnDestroy() override;

  private:
    void Build();
    void ShowFullScreen(const HouseCreative& creative, bool rewarded);
    void FillCard(const HouseCreative& creative);
    void PlaceBanner();

    HouseCreative fullScreenCreative_;
    HouseCreative bannerCreative_;
    Ref<ScreenObject> fullScreen_;
    Ref<Image> card_;
    Ref<Image> art_;
    Ref<TextLabel> title_;
    Ref<TextLabel> text_;
    Ref<Image> action_;
    Ref<TextLabel> actionCaption_;
    Ref<ScreenObject> countdown_;
    Ref<TextLabel> countdownText_;
    Ref<ScreenObject> close_;
    Ref<ScreenObject> progress_;
    Ref<Image> progressFill_;
    Ref<TextLabel> progressCaption_;
    Ref<ScreenObject> banner_;
    Ref<Image> bannerArt_;
    Ref<TextLabel> bannerTitle_;
    Ref<Image> bannerGo_;
    bool showing_ = false;
    bool rewarded_ = false;
    bool earned_ = false;
    bool bannerAtTop_ = false;
    double shownAt_ = 0.0;
    int sceneAtShow_ = 0;
};

}  // namespace crostic
