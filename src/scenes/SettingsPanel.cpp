#include "scenes/SettingsPanel.h"

#include "layout/PaddingSetter.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "progression/AudioManager.h"
#include "progression/LevelSelectManager.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

constexpr Color TOGGLE_OFF = Color::Hex(0xD9CFBE);

}  // namespace

Toggle& SettingsPanel::Switch(ScreenObject& row) {
    ScreenObject& control = Ui::Box(row, "Toggle", 24, 20, 330, 96);
    Toggle& toggle = control.AddComponent<Toggle>();
    Ui::Shape(control, Palette::CREAM_SHADE, 0.0f);
    ScreenObject& offTrack = Ui::Box(control, "Track", 0, 10, 150, 76);
    Ui::Shape(offTrack, TOGGLE_OFF, 38.0f).raycastTarget = false;
    Ui::Shape(Ui::Box(offTrack, "Knob", 80, 6, 64, 64), Palette::WHITE, 32.0f, 6.0f).raycastTarget = false;
    Dialogs::Caption(control, "State", 170, 0, 160, 96, u"خاموش", 30.0f, FontWeight::Medium,
                     Palette::INK_SOFT)
        .align = HorizontalAlign::Right;
    ScreenObject& on = Ui::Fill(control, "On");
    Ui::Shape(on, Palette::CREAM_SHADE, 0.0f).raycastTarget = false;
    ScreenObject& onTrack = Ui::Box(on, "Track", 0, 10, 150, 76);
    Ui::Shape(onTrack, Palette::TURQUOISE, 38.0f).raycastTarget = false;
    Ui::Shape(Ui::Box(onTrack, "Knob", 6, 6, 64, 64), Palette::WHITE, 32.0f, 6.0f).raycastTarget = false;
    Dialogs::Caption(on, "State", 170, 0, 160, 96, u"روشن", 30.0f, FontWeight::Bold, Palette::TURQUOISE_DEEP)
        .align = HorizontalAlign::Right;
    toggle.graphic = &on;
    return toggle;
}

ScreenObject& SettingsPanel::Row(ScreenObject& parent, const std::string& name, const std::u16string& title,
                                 const std::string& icon) {
    ScreenObject& row = Ui::Box(parent, name, 0, 0, 780, ROW_HEIGHT);
    ScreenObject& tile = Ui::Box(row, "Icon", 664, 25, 84, 84);
    Ui::Shape(tile, Palette::TURQUOISE, 20.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(tile, "Glyph", 18, 18, 48, 48), icon);
    TextLabel& caption =
        Dialogs::Caption(row, "Title", 380, 25, 260, 84, title, 44.0f, FontWeight::Bold, Palette::INK);
    caption.align = HorizontalAlign::Right;
    return row;
}

ScreenObject& SettingsPanel::Build(ScreenObject& root, LevelSelectManager& levels, AudioManager& audio,
                                   float y, float height) {
    ScreenObject& panel = Dialogs::DimPanel(root, "SettingsPanel", 0.0f);
    ScreenObject& dialog = Dialogs::Card(panel, "Dialog", 100, y, 880, height);
    Dialogs::Caption(dialog, "Title", 190, 40, 400, 100, u"تنظیمات", 64.0f, FontWeight::Bold, Palette::INK);
    ScreenObject& gear = Ui::Box(dialog, "TitleIcon", 560, 48, 84, 84);
    Ui::Shape(gear, Palette::GOLD_LIGHT, 42.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(gear, "Icon", 16, 16, 52, 52), "gear", Palette::GOLD_DEEP);

    ScreenObject& rows = Ui::Box(dialog, "Rows", 50, 190, 780, 404);
    Ui::Shape(rows, Palette::CREAM_SHADE, 24.0f).raycastTarget = false;
    VerticalLayout& list = rows.AddComponent<VerticalLayout>();
    list.childAlignment = Alignment::UpperCenter;
    list.padding = Padding{0.0f, 0.0f, 1.0f, 1.0f};
    rows.AddComponent<PaddingSetter>();

    struct Row {
        const char* name;
        const char16_t* title;
        const char* icon;
    };
    const Row rowSpecs[3] = {
        {"Music", u"موسیقی", "music"}, {"Sound", u"صدا", "speaker"}, {"Vibration", u"لرزش", "vibration"}};
    Toggle* toggles[3] = {};
    for (int i = 0; i < 3; ++i) {
        ScreenObject& row = SettingsPanel::Row(rows, rowSpecs[i].name, rowSpecs[i].title, rowSpecs[i].icon);
        if (i < 2) {
            Ui::Shape(Ui::Box(row, "Divider", 20, 132, 740, 2), Palette::INK.WithAlpha(0.08f), 0.0f)
                .raycastTarget = false;
        }
        toggles[i] = &Switch(row);
    }
    list.LayoutNow();
    rows.Transform().localScale = {0.9f, 0.9f};

    Ref<LevelSelectManager> map(&levels);
    levels.musicToggle = toggles[0];
    levels.soundToggle = toggles[1];
    levels.vibToggle = toggles[2];
    audio.musicToggle = toggles[0]->graphic;
    audio.soundToggle = toggles[1]->graphic;
    toggles[0]->onValueChanged.AddListener([map](bool) {
        LevelSelectManager* m = map.Get();
        AudioManager* sound = AudioManager::instance.Get();
        if (m != nullptr && !m->updatingUI && sound != nullptr) {
            sound->MusicOnOff();
        }
    });
    toggles[1]->onValueChanged.AddListener([map](bool) {
        LevelSelectManager* m = map.Get();
        AudioManager* sound = AudioManager::instance.Get();
        if (m != nullptr && !m->updatingUI && sound != nullptr) {
            sound->SoundOnOff();
        }
    });
    toggles[2]->onValueChanged.AddListener([map](bool) {
        if (LevelSelectManager* m = map.Get(); m != nullptr && !m->updatingUI) {
            m->VibrationOnOff();
        }
    });
    Dialogs::CornerClose(dialog, -36, -36).onClick.AddListener([map] {
        if (LevelSelectManager* m = map.Get()) {
            m->CloseSettingsPanel();
        }
    });
    levels.settingsPanel = &panel;
    return dialog;
}

}  // namespace crostic
