#include "scenes/PuzzlePause.h"

#include "monetization/AdLayer.h"
#include "platform/BackKeyTaker.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "play/CrosticGameManager.h"
#include "progression/AudioManager.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

bool FullScreenAdShowing() {
    const AdLayer* layer = AdLayer::live.Get();
    return layer != nullptr && layer->FullScreenShowing();
}

}  // namespace

PuzzlePause& PuzzlePause::Build(ScreenObject& puzzle, ScreenObject& controlParent, float x, float y, float w,
                                float h, CrosticGameManager& game) {
    PuzzlePause& pause = puzzle.AddComponent<PuzzlePause>();
    pause.game = &game;
    Button& control = Ui::Pill(controlParent, "PauseButton", x, y, w, h, u"", Palette::KEY_NAV,
                               Palette::KEY_NAV, Palette::INK);
    // The selected cell stays selected under the cover.
    control.selectOnPress = false;
    Ui::Icon(Ui::Box(control.Object(), "Icon", w - 84.0f, (h - 48.0f) * 0.5f, 48, 48), "pause",
             Palette::TURQUOISE_DEEP);
    Dialogs::Caption(control.Object(), "Caption", 16, 0, w - 108.0f, h, u"مکث", 38.0f, FontWeight::Bold,
                     Palette::TURQUOISE_DEEP);
    pause.pauseButton = &control;

    // The cover hides every letter of the board, the clues and the keyboard.
    ScreenObject& cover = Ui::NightSky(puzzle, "PauseCover");
    Ui::Icon(Ui::Box(cover, "Emblem", 465, 520, 150, 150), "emblem");
    ScreenObject& card = Dialogs::Card(cover, "Card", 140, 720, 800, 520);
    Ui::Icon(Ui::Box(card, "Icon", 350, 50, 100, 100), "pause", Palette::TURQUOISE_DEEP);
    Dialogs::Caption(card, "Title", 40, 170, 720, 90, u"بازی متوقف شد", 60.0f, FontWeight::Bold,
                     Palette::INK);
    Dialogs::Caption(card, "Text", 40, 260, 720, 60,
                     u"تا برگردی، زمان این مرحله نمی‌گذرد.", 36.0f,
                     FontWeight::Medium, Palette::INK_SOFT);
    Button& resume = Ui::Pill(card, "ResumeButton", 130, 360, 540, 112, u"ادامهٔ بازی",
                              Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    cover.SetActive(false);
    pause.cover = &cover;

    Ref<PuzzlePause> self(&pause);
    control.onClick.AddListener([self] {
        if (PuzzlePause* p = self.Get()) {
            p->Pause();
        }
    });
    const auto resumeGame = [self] {
        if (PuzzlePause* p = self.Get()) {
            p->Resume();
        }
    };
    resume.onClick.AddListener(resumeGame);
    // Back on the cover resumes, as its button does; leaving the puzzle takes a second press.
    BackKeyTaker::AddTo(cover, resumeGame);
    return pause;
}

bool PuzzlePause::CanPause() const {
    const CrosticGameManager* g = game.Get();
    return g != nullptr && g->puzzleData != nullptr && g->isInitialized && !g->puzzleWon;
}

void PuzzlePause::Pause() {
    if (paused_ || !CanPause()) {
        return;
    }
    paused_ = true;
    game->SaveBoard();
    ShowCover(true);
    AudioManager::PlayUiClick();
    Log::Info("PuzzlePause: level {0} paused at {1:.1f} s", game->currentPuzzleIndex, game->PuzzleSeconds());
}

void PuzzlePause::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    ShowCover(false);
    AudioManager::PlayUiClick();
    if (const CrosticGameManager* g = game.Get()) {
        Log::Info("PuzzlePause: level {0} resumed at {1:.1f} s", g->currentPuzzleIndex, g->PuzzleSeconds());
    }
}

void PuzzlePause::ShowCover(bool shown) {
    if (ScreenObject* panel = cover.Get()) {
        panel->SetActive(shown);
    }
}

void PuzzlePause::Update() {
    // A board rebuilt or won under the cover has nothing left to hide.
    if (paused_ && !CanPause()) {
        paused_ = false;
        ShowCover(false);
    }
    if (Button* button = pauseButton.Get()) {
        button->SetInteractable(CanPause());
    }
    CrosticGameManager* g = game.Get();
    if (g != nullptr && (paused_ || FullScreenAdShowing())) {
        g->HoldPuzzleClock(Runtime::Instance().GetClock().deltaTime);
    }
}

void PuzzlePause::OnDisable() {
    paused_ = false;
    ShowCover(false);
}

void PuzzlePause::OnApplicationPause(bool paused) {
    if (paused) {
        Pause();
    }
}

}  // namespace crostic
