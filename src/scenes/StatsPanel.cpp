#include "scenes/StatsPanel.h"

#include <string>

#include "monetization/PersianNumber.h"
#include "platform/BackKeyTaker.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/AudioManager.h"
#include "progression/DailyStreak.h"
#include "progression/DailyVerse.h"
#include "progression/GameStatsManager.h"
#include "progression/LevelRecords.h"
#include "progression/SolveHistory.h"
#include "progression/TimeText.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/SolveTimeChart.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

constexpr float TILE_WIDTH = 272.0f;
constexpr float TILE_HEIGHT = 176.0f;
constexpr float TILE_GAP = 32.0f;
constexpr float CARD_WIDTH = 960.0f;

// A tile of the grid, counted from the right as the page reads: its icon, value and caption.
TextLabel& Tile(ScreenObject& grid, int index, const std::string& name, const std::string& icon,
                const std::u16string& caption) {
    const int column = index % 3;
    const int row = index / 3;
    const float x =
        CARD_WIDTH - 40.0f - TILE_WIDTH - static_cast<float>(column) * (TILE_WIDTH + TILE_GAP) - 40.0f;
    ScreenObject& tile =
        Ui::Box(grid, name, x, static_cast<float>(row) * (TILE_HEIGHT + 24.0f), TILE_WIDTH, TILE_HEIGHT);
    Ui::Shape(tile, Palette::CREAM_SHADE, 24.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(tile, "Icon", TILE_WIDTH - 70.0f, 18, 48, 48), icon, Palette::TURQUOISE_DEEP);
    TextLabel& value = Dialogs::Caption(tile, "Value", 14, 62, TILE_WIDTH - 28.0f, 64, u"۰", 50.0f,
                                        FontWeight::ExtraBold, Palette::INK);
    value.autoSize = true;
    value.minSize = 26.0f;
    Dialogs::Caption(tile, "Caption", 14, 126, TILE_WIDTH - 28.0f, 40, caption, 28.0f, FontWeight::Medium,
                     Palette::INK_SOFT);
    return value;
}

}  // namespace

StatsPanel& StatsPanel::Build(ScreenObject& root, Button& opener) {
    ScreenObject& panel = Dialogs::DimPanel(root, "StatsPanel", 0.85f);
    StatsPanel& stats = panel.AddComponent<StatsPanel>();
    ScreenObject& dialog = Dialogs::Card(panel, "Dialog", 60, 310, CARD_WIDTH, 1300);
    ScreenObject& badge = Ui::Box(dialog, "Badge", 420, -60, 120, 120);
    Image& disc = Ui::Shape(badge, Palette::TURQUOISE, 60.0f, 12.0f);
    disc.shape = ImageShape::Ellipse;
    disc.outlineWidth = 5.0f;
    disc.outlineColor = Palette::CREAM;
    Ui::Icon(Ui::Box(badge, "Icon", 30, 30, 60, 60), "chart");
    Dialogs::Caption(dialog, "Title", 40, 80, CARD_WIDTH - 80.0f, 90, u"آمار من", 60.0f, FontWeight::Bold,
                     Palette::INK);

    ScreenObject& grid = Ui::Box(dialog, "Tiles", 40, 200, CARD_WIDTH - 80.0f, 2 * TILE_HEIGHT + 24.0f);
    stats.solvedText = &Tile(grid, 0, "Solved", "flag", u"مرحلهٔ حل‌شده");
    stats.starsText = &Tile(grid, 1, "Stars", "star", u"ستاره");
    stats.wordsText = &Tile(grid, 2, "Words", "check", u"کلمهٔ کامل‌شده");
    stats.playTimeText = &Tile(grid, 3, "PlayTime", "clock", u"زمان بازی");
    stats.lossesText = &Tile(grid, 4, "Losses", "heart-empty", u"باخت");
    stats.streakText = &Tile(grid, 5, "Streak", "feather", u"روزهای پیاپی بیت روز");
    stats.chart = &SolveTimeChart::Build(dialog, 40, 200 + 2 * TILE_HEIGHT + 24.0f + 40.0f);

    Ref<ScreenObject> panelRef(&panel);
    const auto close = [panelRef] {
        AudioManager::PlayUiClick();
        if (ScreenObject* p = panelRef.Get()) {
            p->SetActive(false);
        }
    };
    Dialogs::CornerClose(dialog, -36, -36).onClick.AddListener(close);
    BackKeyTaker::AddTo(panel, close);
    // The card pops up over the dimmed menu; the panel keeps the scale its canvas gives it.
    Ref<ScreenObject> dialogRef(&dialog);
    opener.onClick.AddListener([panelRef, dialogRef] {
        ScreenObject* p = panelRef.Get();
        ScreenObject* d = dialogRef.Get();
        if (p == nullptr || d == nullptr) {
            return;
        }
        AudioManager::PlayUiClick();
        TweenManager& tweens = Runtime::Instance().Tweens();
        tweens.Kill(d);
        d->Transform().localScale = {0.0f, 0.0f};
        p->SetActive(true);
        tweens.Scale(*d, 1.0f, 0.3f).SetEase(Ease::OutBack);
    });
    return stats;
}

void StatsPanel::OnEnable() {
    Refresh();
}

void StatsPanel::Refresh() {
    const PreferenceStore& prefs = *Runtime::Instance().Services().preferences;
    const LevelRecords records = LevelRecords::Tally(prefs, prefs.GetInt("HighestUnlockedLevel", 1));
    const GameStatsManager* played = GameStatsManager::Instance.Get();
    const auto set = [](Ref<TextLabel>& label, const std::u16string& text) {
        if (TextLabel* l = label.Get()) {
            l->SetText(text);
        }
    };
    set(solvedText, PersianNumber(records.solved));
    set(starsText, PersianNumber(records.stars));
    set(wordsText, PersianNumber(played != nullptr ? played->WordsCompleted() : 0));
    set(lossesText, PersianNumber(played != nullptr ? played->TotalLosses() : 0));
    set(playTimeText, TimeText::Duration(played != nullptr ? played->TotalPlayTimeSeconds() : 0));
    set(streakText,
        PersianNumber(DailyStreak(*Runtime::Instance().Services().preferences).Current(DailyVerse::Today())));
    if (SolveTimeChart* c = chart.Get()) {
        c->Show(SolveHistory::Load(prefs));
    }
}

}  // namespace crostic
