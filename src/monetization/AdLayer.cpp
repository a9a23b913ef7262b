#include "monetization/AdLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "layout/WideLayout.h"
#include "monetization/HouseAdNetwork.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"

namespace crostic {

namespace {

constexpr Color DIM = Color::Hex(0x0D1730, 0.9f);
constexpr Color STRIP = Color::Hex(0x0B1428);
constexpr Color EDGE = Color::Hex(0xE0B04A, 0.35f);
constexpr Color DISC = Color::Hex(0x060C1E, 0.6f);
constexpr Color LIGHT = Color::White();

// An object at (x, y) with size (w, h), measured from the parent's top-left corner, y down.
ScreenObject& Place(ScreenObject& parent, const std::string& name, float x, float y, float w, float h) {
    ScreenObject& o = parent.CreateChild(name);
    o.Transform().PlaceFromTopLeft(x, y, w, h);
    return o;
}

Image& Fill(ScreenObject& object, Color color, float radius) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.shape = radius > 0.0f ? ImageShape::RoundedRectangle : ImageShape::Rectangle;
    image.cornerRadius = radius;
    return image;
}

// The round dark disc in the card's top corner that holds the countdown, then the close cross.
ScreenObject& CornerDisc(ScreenObject& parent, const std::string& name) {
    ScreenObject& corner = Place(parent, name, 944, 56, 96, 96);
    Image& disc = Fill(corner, DISC, 48.0f);
    disc.shape = ImageShape::Ellipse;
    disc.outlineWidth = 4.0f;
    disc.outlineColor = EDGE;
    return corner;
}

Image& Art(ScreenObject& object, const std::string& icon, Color tint) {
    Image& image = object.AddComponent<Image>();
    image.icon = icon;
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

// The small "ad" tag every house ad carries.
void Tag(ScreenObject& parent, float x, float y, float w, float h, float size) {
    ScreenObject& tag = Place(parent, "Tag", x, y, w, h);
    Fill(tag, LIGHT.WithAlpha(0.75f), h * 0.3f).raycastTarget = false;
    TextLabel::AddTo(tag.CreateChild("Text"), u"تبلیغ", size, FontWeight::Bold, STRIP).wrap = false;
    tag.Child(0)->Transform().Stretch();
}

}  // namespace

void AdLayer::Awake() {
    live = Ref<AdLayer>(this);
    Build();
}

void AdLayer::OnDestroy() {
    if (showing_) {
        Runtime::Instance().GetInput().HoldKeys(false);
    }
}

void AdLayer::Build() {
    ScreenObject& root = Object();
    Ref<AdLayer> self(this);

    // The banner first: a full-screen ad covers it.
    ScreenObject& banner = root.CreateChild("Banner");
    RectTransform& t = banner.Transform();
    t.sizeDelta = {BANNER_WIDTH * UNIT, BANNER_HEIGHT * UNIT};
    Fill(banner, STRIP, 0.0f);
    banner.AddComponent<Button>().onClick.AddListener([self] {
        if (AdLayer* layer = self.Get(); layer != nullptr && layer->network != nullptr) {
            layer->network->OpenLink(layer->bannerCreative_);
        }
    });
    const float h = BANNER_HEIGHT * UNIT;
    Fill(Place(banner, "Edge", 0, 0, BANNER_WIDTH * UNIT, 3), EDGE, 0.0f).raycastTarget = false;
    bannerArt_ = &Art(Place(banner, "Art", 944, (h - 112) * 0.5f, 112, 112), "", LIGHT);
    bannerTitle_ =
        &TextLabel::AddTo(Place(banner, "Title", 250, 0, 670, h), u"", 40.0f, FontWeight::SemiBold, LIGHT);
    bannerTitle_->align = HorizontalAlign::Right;
    bannerTitle_->autoSize = true;
    bannerTitle_->minSize = 28.0f;
    bannerTitle_->wrap = false;
    Tag(banner, 140, (h - 44) * 0.5f, 92, 44, 24.0f);
    ScreenObject& go = Place(banner, "Go", 28, (h - 100) * 0.5f, 100, 100);
    bannerGo_ = &Fill(go, LIGHT, 50.0f);
    bannerGo_->shape = ImageShape::Ellipse;
    bannerGo_->raycastTarget = false;
    Art(Place(go, "Icon", 30, 28, 44, 44), "play", LIGHT);
    banner_ = &banner;
    banner.SetActive(false);

    ScreenObject& full = root.CreateChild("FullScreen");
    full.Transform().Stretch();
    Fill(full, DIM, 0.0f);
    Tag(full, 40, 76, 130, 56, 28.0f);

    ScreenObject& card = Place(full, "Card", 90, 360, 900, 1080);
    Image& cardImage = Fill(card, Color::White(), 40.0f);
    cardImage.shadowBlur = 30.0f;
    cardImage.shadowOffset = {0.0f, -12.0f};
    card.AddComponent<Button>().onClick.AddListener([self] {
        if (AdLayer* layer = self.Get(); layer != nullptr && layer->network != nullptr) {
            layer->network->OpenLink(layer->fullScreenCreative_);
        }
    });
    art_ = &Art(Place(card, "Art", 290, 70, 320, 320), "", LIGHT);
    title_ = &TextLabel::AddTo(Place(card, "Title", 40, 420, 820, 110), u"", 60.0f, FontWeight::Bold,
                               Color::Black());
    title_->autoSize = true;
    title_->minSize = 40.0f;
    text_ = &TextLabel::AddTo(Place(card, "Text", 60, 540, 780, 260), u"", 40.0f, FontWeight::Medium,
                              Color::Black());
    ScreenObject& action = Place(card, "Action", 170, 850, 560, 130);
    action_ = &Fill(action, Color::Black(), 65.0f);
    action_->raycastTarget = false;
    action_->shadowBlur = 16.0f;
    action_->shadowOffset = {0.0f, -6.0f};
    ScreenObject& caption = action.CreateChild("Caption");
    caption.Transform().Stretch();
    actionCaption_ = &TextLabel::AddTo(caption, u"", 46.0f, FontWeight::Bold, LIGHT);
    actionCaption_->wrap = false;
    card_ = &cardImage;

    ScreenObject& countdown = CornerDisc(full, "Countdown");
    ScreenObject& number = countdown.CreateChild("Text");
    number.Transform().Stretch();
    countdownText_ = &TextLabel::AddTo(number, u"", 44.0f, FontWeight::ExtraBold, LIGHT);
    countdownText_->wrap = false;
    countdown_ = &countdown;

    ScreenObject& close = CornerDisc(full, "CloseButton");
    close.AddComponent<Button>().onClick.AddListener([self] {
        if (AdLayer* layer = self.Get()) {
            layer->CloseFullScreen();
        }
    });
    Art(Place(close, "Icon", 26, 26, 44, 44), "close", LIGHT);
    close_ = &close;

    ScreenObject& progress = Place(full, "Progress", 140, 1500, 800, 30);
    Fill(progress, LIGHT.WithAlpha(0.18f), 15.0f).raycastTarget = false;
    ScreenObject& bar = progress.CreateChild("Fill");
    bar.Transform().Stretch();
    progressFill_ = &Fill(bar, LIGHT, 15.0f);
    progressFill_->raycastTarget = false;
    progressCaption_ = &TextLabel::AddTo(Place(full, "ProgressCaption", 90, 1550, 900, 80), u"", 38.0f,
                                         FontWeight::SemiBold, LIGHT);
    progress_ = &progress;
    fullScreen_ = &full;
    full.SetActive(false);

    // On the landscape canvas the card stands in the middle, a little smaller, with the tag and
    // the close control at the screen's top corners.
    const Vec2 canvas = LANDSCAPE_CANVAS;
    constexpr float CARD_SCALE = 0.78f;
    WideLayout::At(card, (canvas.x - 900.0f * CARD_SCALE) * 0.5f, 40.0f, CARD_SCALE);
    WideLayout::At(countdown, canvas.x - 136.0f, 56.0f);
    WideLayout::At(close, canvas.x - 136.0f, 56.0f);
    WideLayout::At(progress, (canvas.x - 800.0f) * 0.5f, 920.0f);
    WideLayout::At(progressCaption_->Object(), (canvas.x - 900.0f) * 0.5f, 966.0f);
}

void AdLayer::PlaceBanner() {
    // The banner keeps its size on either canvas; on the landscape one it stands at the bottom
    // left, under the column the scenes keep free for it.
    RectTransform t = std::as_const(*banner_).Transform();
    const float side = Runtime::Instance().WideCanvas() && !bannerAtTop_ ? 0.0f : 0.5f;
    t.anchorMin.x = t.anchorMax.x = side;
    t.pivot.x = side;
    banner_->SetTransform(t);
}

void AdLayer::FillCard(const HouseCreative& creative) {
    fullScreenCreative_ = creative;
    card_->color = creative.card;
    art_->icon = creative.art;
    title_->SetText(creative.title);
    title_->color = creative.ink;
    text_->SetText(creative.text);
    text_->color = creative.ink.WithAlpha(0.75f);
    action_->color = creative.accent;
    actionCaption_->SetText(creative.action);
    action_->Object().SetActive(!creative.action.empty());
    progressFill_->color = creative.accent;
}

void AdLayer::ShowInterstitial(const HouseCreative& creative) {
    ShowFullScreen(creative, false);
}

void AdLayer::ShowRewarded(const HouseCreative& creative) {
    ShowFullScreen(creative, true);
}

void AdLayer::ShowFullScreen(const HouseCreative& creative, bool rewarded) {
    Runtime& runtime = Runtime::Instance();
    FillCard(creative);
    rewarded_ = rewarded;
    earned_ = false;
    showing_ = true;
    shownAt_ = runtime.GetClock().realTime;
    sceneAtShow_ = runtime.SceneLoads();
    progress_->SetActive(rewarded);
    progressCaption_->Object().SetActive(rewarded);
    progressCaption_->SetText(u"تا پایان ببین تا جایزه بگیری");
    progressFill_->fillAmount = 0.0f;
    close_->SetActive(rewarded);
    countdown_->SetActive(!rewarded);
    countdownText_->SetText(std::to_string(static_cast<int>(CLOSE_COUNTDOWN)));
    fullScreen_->SetActive(true);
    runtime.GetInput().HoldKeys(true);
}

void AdLayer::CloseFullScreen() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    fullScreen_->SetActive(false);
    Runtime::Instance().GetInput().HoldKeys(false);
    if (network != nullptr) {
        network->FullScreenClosed();
    }
}

void AdLayer::ShowBanner(const HouseCreative& creative, bool atTop) {
    bannerCreative_ = creative;
    bannerAtTop_ = atTop;
    RectTransform& t = banner_->Transform();
    const float edge = atTop ? 1.0f : 0.0f;
    t.anchorMin = t.anchorMax = {0.5f, edge};
    t.pivot = {0.5f, edge};
    t.anchoredPosition = {0.0f, 0.0f};
    PlaceBanner();
    bannerArt_->icon = creative.art;
    bannerTitle_->SetText(creative.title);
    bannerGo_->color = creative.accent;
    banner_->SetActive(true);
}

void AdLayer::SetBannerVisible(bool visible) {
    banner_->SetActive(visible);
}

void AdLayer::RemoveBanner() {
    banner_->SetActive(false);
}

float AdLayer::BannerBottomInset() const {
    const ScreenObject* banner = banner_.Get();
    if (banner == nullptr || !banner->ActiveInHierarchy() || bannerAtTop_) {
        return 0.0f;
    }
    return banner->Transform().sizeDelta.y;
}

void AdLayer::Update() {
    Runtime& runtime = Runtime::Instance();
    const double now = runtime.GetClock().realTime;
    if (network != nullptr) {
        network->Tick(now);
    }
    PlaceBanner();
    if (!showing_) {
        return;
    }
    // A full-screen ad counts down or fills its bar every frame.
    SceneChanges::Mark();
    if (runtime.SceneLoads() != sceneAtShow_) {
        CloseFullScreen();
        return;
    }
    const double elapsed = now - shownAt_;
    const bool back = runtime.GetInput().HeldKeyDown(Key::Back);
    if (rewarded_) {
        const double length = std::max(fullScreenCreative_.seconds, 1e-3);
        progressFill_->fillAmount = static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0));
        if (!earned_ && elapsed + 1e-6 >= length) {
            earned_ = true;
            progressCaption_->SetText(u"جایزه‌ات را گرفتی!");
            if (network != nullptr) {
                network->RewardEarned();
            }
        }
        if (back) {
            CloseFullScreen();
        }
        return;
    }
    const double left = CLOSE_COUNTDOWN - elapsed;
    if (left > 1e-6) {
        countdownText_->SetText(std::to_string(static_cast<int>(std::ceil(left - 1e-6))));
        return;
    }
    if (!close_->ActiveSelf()) {
        countdown_->SetActive(false);
        close_->SetActive(true);
        return;
    }
    if (back) {
        CloseFullScreen();
    }
}

}  // namespace crostic
