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

}  // namespace

ScreenObject& RewardedControl::Build(ScreenObject& bar, float x, float y, TapsellManager& ads) {
    ScreenObject& control = Ui::Box(bar, "RewardedButton", x, y, SIZE, SIZE);
    // A clear disc takes the taps for both faces.
    Image& hit = Ui::Shape(control, Palette::WHITE.WithAlpha(0.0f), SIZE * 0.5f);
    hit.shape = ImageShape::Ellipse;
    Button& button = control.AddComponent<Button>();
    RewardedVideoButton& look = control.AddComponent<RewardedVideoButton>();
    look.tapsellManager = &ads;
    look.readyFace = &Face(control, "Ready", Palette::TURQUOISE, "play", Palette::WHITE);
    look.waitingFace =
        &Face(control, "Waiting", Palette::GLASS_DARK, "clock", Palette::WHITE.WithAlpha(0.6f));
    look.waitingFace->SetActive(false);

    ScreenObject& tag = Ui::Box(control, "Reward", 10, 70, 76, 34);
    Ui::Shape(tag, Palette::GOLD_LIGHT, 17.0f).raycastTarget = false;
    TextLabel& amount = Ui::TextIn(tag, "Text", u"+25", 26.0f, FontWeight::ExtraBold, Palette::INK);
    amount.wrap = false;
    amount.rightToLeft = false;

    Ref<RewardedVideoButton> pressed(&look);
    button.onClick.AddListener([pressed] {
        if (RewardedVideoButton* b = pressed.Get()) {
            b->Press();
        }
    });
    return control;
}

ScreenObject& RewardedControl::Notice(ScreenObject& root, TapsellManager& ads) {
    ScreenObject& notice = Ui::Box(root, "NoVideoNotice", 120, 150, 840, 100);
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
