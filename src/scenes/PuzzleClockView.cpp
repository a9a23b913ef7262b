#include "scenes/PuzzleClockView.h"

#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "play/CrosticGameManager.h"
#include "progression/TimeText.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

}  // namespace

PuzzleClockView& PuzzleClockView::Build(ScreenObject& parent, float x, float y, float w, float h,
                                        CrosticGameManager& game) {
    ScreenObject& holder = Ui::Box(parent, "Timer", x, y, w, h);
    PuzzleClockView& view = holder.AddComponent<PuzzleClockView>();
    ScreenObject& chip = Ui::Fill(holder, "Chip");
    Image& back = Ui::Shape(chip, Palette::NIGHT_DEEP.WithAlpha(0.55f), h * 0.5f);
    back.outlineWidth = 2.0f;
    back.outlineColor = Palette::GOLD.WithAlpha(0.45f);
    back.raycastTarget = false;
    Ui::Icon(Ui::Box(chip, "Icon", w - 72.0f, (h - 44.0f) * 0.5f, 44, 44), "clock", Palette::GOLD_LIGHT);
    ScreenObject& text = Ui::Box(chip, "Text", 14, 0, w - 96.0f, h);
    TextLabel& label =
        Ui::Label(text, TimeText::MinutesSeconds(0.0), 44.0f, FontWeight::Bold, Palette::WHITE);
    label.wrap = false;
    view.game = &game;
    view.chip = &chip;
    view.label = &label;
    return view;
}

bool PuzzleClockView::Shown() {
    return Prefs().GetString("ShowTimer", "On") != "Off";
}

void PuzzleClockView::SetShown(bool shown) {
    Prefs().SetString("ShowTimer", shown ? "On" : "Off");
    Prefs().Flush();
}

void PuzzleClockView::LateUpdate() {
    const bool shown = Shown();
    if (ScreenObject* c = chip.Get(); c != nullptr && c->ActiveSelf() != shown) {
        c->SetActive(shown);
    }
    const CrosticGameManager* g = game.Get();
    TextLabel* text = label.Get();
    if (!shown || g == nullptr || text == nullptr) {
        return;
    }
    const std::u16string clock =
        TimeText::MinutesSeconds(g->puzzleData != nullptr ? g->PuzzleSeconds() : 0.0);
    if (text->Text() != clock) {
        text->SetText(clock);
    }
}

}  // namespace crostic
