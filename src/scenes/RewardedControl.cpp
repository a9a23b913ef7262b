#include "scenes/RewardedControl.h"

#include "monetization/RewardedVideoButton.h"
#include "monetization/TapsellManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

ScreenObject& Face(ScreenObject& control, const std::string& name, Color fill, const std::string& icon,
                   Color tint) {
    ScreenObject& face = Ui::Fill(control, name);
    Image& disc = Ui::Shape(face, fill, RewardedControl::SIZE * 0.5f, 14.0f);
    disc.shape = ImageShape::Ellipse;
    disc.raycastTarget = false;
    disc.outlineWidth = 2.0f;
    disc.outlineColor = Palette::WHITE.WithAlpha(0.2f);
    Ui::Center(Ui::Fill(face, "Icon"), {0.5f, 0.5f}, {0.0f, 6.0f}, {44.0f, 44.0f});
    Ui::Icon(*face.FindChild("Icon"), icon, tint);
    return face;
}

// Makes the object a button that asks for the video, its look following the video's readiness.
RewardedVideoButton& Wire(ScreenObject& control, float radius, TapsellManager& ads) {
    // A clear shape takes the taps for both faces.
    Ui::Shape(control, Palette::WHITE.WithAlpha(0.0f), radius);
    Button& button = control.AddComponent<Button>();
    RewardedVideoButton& look = control.AddComponent<RewardedVideoButton>();
    look.tapsellManager = &ads;
    Ref<RewardedVideoButton> pressed(&look);
    button.onClick.AddListener([pressed] {
        if (RewardedVideoButton* b = pressed.Get()) {
            b->Press();
        }
    });
    return look;
}

// The gold "+25" tag.
void RewardTag(ScreenObject& control, float x, float y, float w, float h, float size) {
    ScreenObject& tag = Ui::Box(control, "Reward", x, y, w, h);
    Ui::Shape(tag, Palette::GOLD_LIGHT, h * 0.5f).raycastTarget = false;
    TextLabel& amount = Ui::TextIn(tag, "Text", u"+25", size, FontWeight::ExtraBold, Palette::INK);
    amount.wrap = false;
    amount.rightToLeft = false;
}

}  // namespace

ScreenObject& RewardedControl::Build(ScreenObject& bar, float x, float y, TapsellManager& ads) {
    ScreenObject& control = Ui::Box(bar, "RewardedButton", x, y, SIZE, SIZE);
    RewardedVideoButton& look = Wire(control, SIZE * 0.5f, ads);
    look.readyFace = &Face(control, "Ready", Palette::TURQUOISE, "play", Palette::WHITE);
    look.waitingFace =
        &Face(control, "Waiting", Palette::GLASS_DARK, "clock", Palette::WHITE.WithAlpha(0.6f));
    look.waitingFace->SetActive(false);

    RewardTag(control, 10, 70, 76, 34, 26.0f);
    return control;
}

ScreenObject& RewardedControl::ShopOffer(ScreenObject& card, float x, float y, float w, TapsellManager& ads) {
    constexpr float HEIGHT = 130.0f;
    ScreenObject& offer = Ui::Box(card, "VideoOffer", x, y, w, HEIGHT);
    RewardedVideoButton& look = Wire(offer, HEIGHT * 0.5f, ads);
    const struct {
        const char* name;
        Color top;
        Color bottom;
        const char* icon;
        const char16_t* caption;
    } faces[2] = {
        {"Ready", Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, "play", u"یک ویدیو ببین، ۲۵ سکه بگیر"},
        {"Waiting", Palette::CREAM_EDGE, Palette::CREAM_EDGE, "clock", u"ویدیوی بعدی در راه است…"}};
    for (const auto& f : faces) {
        ScreenObject& face = Ui::Fill(offer, f.name);
        Image& back = Ui::Shape(face, f.top, HEIGHT * 0.5f, 14.0f);
        back.gradient = true;
        back.bottomColor = f.bottom;
        back.raycastTarget = false;
        Ui::Icon(Ui::Box(face, "Icon", w - 110, 33, 64, 64), f.icon, Palette::WHITE);
        TextLabel& caption = Ui::Label(Ui::Box(face, "Caption", 150, 0, w - 280, HEIGHT), f.caption, 40.0f,
                                       FontWeight::Bold, Palette::WHITE);
        caption.wrap = false;
        caption.autoSize = true;
        caption.minSize = 28.0f;
    }
    look.readyFace = offer.FindChild("Ready");
    look.waitingFace = offer.FindChild("Waiting");
    look.waitingFace->SetActive(false);
    RewardTag(offer, 28, 33, 110, 64, 34.0f);
    return offer;
}

ScreenObject& RewardedControl::Notice(ScreenObject& root, TapsellManager& ads) {
    ScreenObject& notice = Ui::Box(root, "NoVideoNotice", 120, 262, 840, 100);
    Image& back = Ui::Shape(notice, Palette::GOLD_LIGHT, 50.0f, 16.0f);
    back.raycastTarget = false;
    TextLabel& text = Ui::TextIn(notice, "Text", u"هنوز ویدیویی آماده نیست؛ کمی بعد دوباره امتحان کن.", 34.0f,
                                 FontWeight::Bold, Palette::INK);
    text.wrap = false;
    text.autoSize = true;
    text.minSize = 24.0f;
    notice.SetActive(false);
    ads.noVideoNotice = &notice;
    return notice;
}

}  // namespace crostic
