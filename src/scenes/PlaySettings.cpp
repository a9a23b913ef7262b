#include "scenes/PlaySettings.h"

#include "analytics/CrosticEventAnalytics.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/Toggle.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleClockView.h"
#include "scenes/SettingsPanel.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {}  // namespace

PlaySettings& PlaySettings::Build(ScreenObject& dialog, float top, std::function<void()> howToPlay) {
    ScreenObject& block = Ui::Box(dialog, "PlaySettings", 50, top, 780, HEIGHT);
    PlaySettings& settings = block.AddComponent<PlaySettings>();
    // The timer's row, scaled as the sound switches are.
    ScreenObject& card = Ui::Box(block, "TimerRow", 0, 0, 780, SettingsPanel::ROW_HEIGHT);
    Ui::Shape(card, Palette::CREAM_SHADE, 24.0f).raycastTarget = false;
    card.Transform().localScale = {0.9f, 0.9f};
    Toggle& timer = SettingsPanel::Switch(SettingsPanel::Row(card, "Timer", u"زمان‌سنج", "clock"));
    timer.onValueChanged.AddListener([](bool on) {
        PuzzleClockView::SetShown(on);
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            analytics->TrackSettingsChanged("Timer", on ? "True" : "False");
        }
    });
    settings.timerToggle = &timer;

    Button& replay = Dialogs::GhostPill(block, "HowToPlayButton", 39, 150, 702, 104, u"راهنمای بازی");
    Ui::Icon(Ui::Box(replay.Object(), "Icon", 590, 28, 48, 48), "book", Palette::TURQUOISE_DEEP);
    replay.onClick.AddListener(std::move(howToPlay));
    return settings;
}

void PlaySettings::OnEnable() {
    if (Toggle* toggle = timerToggle.Get()) {
        toggle->SetIsOnWithoutNotify(PuzzleClockView::Shown());
    }
}

}  // namespace crostic
