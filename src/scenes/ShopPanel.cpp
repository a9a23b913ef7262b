#include "scenes/ShopPanel.h"

#include <string>

#include "platform/BackKeyTaker.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/LevelSelectManager.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

ScreenObject& ShopPanel::Build(ScreenObject& root, LevelSelectManager& levels) {
    ScreenObject& panel = Dialogs::DimPanel(root, "ShopPanel", 1.0f);
    ScreenObject& dialog = Dialogs::Card(panel, "Dialog", 90, 280, 900, 1290);
    ScreenObject& badge = Ui::Box(dialog, "Badge", 370, 80, 160, 160);
    Image& disc = Ui::Shape(badge, Palette::CREAM_SHADE, 80.0f);
    disc.shape = ImageShape::Ellipse;
    disc.raycastTarget = false;
    Ui::Icon(Ui::Box(badge, "Icon", 30, 30, 100, 100), "shop");
    Dialogs::Caption(dialog, "Heading", 40, 280, 820, 90, u"بسته‌های سکه", 60.0f,
                     FontWeight::Bold, Palette::INK);

    TextLabel& title = Dialogs::Caption(root, "ShopTitle", 240, 130, 600, 120, u"فروشگاه", 72.0f,
                                        FontWeight::Bold, Palette::GOLD_LIGHT);
    Button& close = Dialogs::CornerClose(root, 60, 138);
    close.Object().SetName("ShopCloseButton");
    OpenWith(close, levels);
    // Back closes the shop as its cross does; not again while it shrinks away.
    BackKeyTaker::AddTo(panel, [manager = Ref<LevelSelectManager>(&levels)] {
        if (LevelSelectManager* m = manager.Get(); m != nullptr && m->shopOpen) {
            m->OpenShopPanel();
        }
    });
    levels.shopPanel = &panel;
    levels.shopTitle = &title.Object();
    levels.closeShopBtn = &close.Object();
    panel.SetActive(false);
    title.Object().SetActive(false);
    close.Object().SetActive(false);
    return dialog;
}

void ShopPanel::OpenWith(Button& button, LevelSelectManager& levels) {
    Ref<LevelSelectManager> manager(&levels);
    button.onClick.AddListener([manager] {
        if (LevelSelectManager* m = manager.Get()) {
            m->OpenShopPanel();
        }
    });
}

Button& ShopPanel::CoinPlus(ScreenObject& pill, LevelSelectManager& levels) {
    ScreenObject& plus = Ui::Box(pill, "Plus", 0, 0, 84, 84);
    Ui::Shape(plus, Palette::TURQUOISE.WithAlpha(0.0f), 42.0f);
    Button& button = plus.AddComponent<Button>();
    ScreenObject& disc = Ui::Box(plus, "Disc", 14, 20, 44, 44);
    Ui::Shape(disc, Palette::TURQUOISE, 22.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(disc, "Icon", 9, 9, 26, 26), "plus");
    OpenWith(button, levels);
    return button;
}

}  // namespace crostic
