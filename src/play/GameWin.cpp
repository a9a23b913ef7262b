// The win: a filled quote ends the puzzle, shows the full quote at once and, 1.5 s later, the
// win panel with time, level, stars, category icon and the stored completion record.
#include <algorithm>

#include <fmt/format.h>

#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "content/Trim.h"
#include "monetization/TapsellManager.h"
#include "platform/AlphaGroup.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"
#include "progression/DailyVerse.h"
#include "progression/LevelSelectManager.h"
#include "progression/QuoteBook.h"
#include "progression/SolveHistory.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

constexpr float WIN_PANEL_DELAY = 1.5f;

}  // namespace

int CrosticGameManager::CalculateStars(float completionTime, int errors) {
    return PuzzleModel::Stars(completionTime, errors);
}

// Tells the reporters; the event reporter first, so it is the one that sends the unlock.
void CrosticGameManager::ReportWin() {
    const float seconds = static_cast<float>(Now() - startTime);
    const int stars = CalculateStars(seconds, errorCount);
    const int level = currentPuzzleIndex;
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
        const std::string category = puzzleData != nullptr ? ToUtf8(puzzleData->category) : std::string();
        analytics->PuzzleCompleted(stars, seconds, errorCount, triviaActivationsUsed, triviaSolvedCount,
                                   category, level);
        if (!dailyMode) {
            analytics->LevelUnlocked(level + 1);
        }
    }
    if (CrosticGameAnalytics* analytics = CrosticGameAnalytics::Instance.Get()) {
        analytics->TrackPuzzleComplete(stars, seconds, errorCount, triviaActivationsUsed);
        if (!dailyMode) {
            analytics->TrackLevelUnlocked(level + 1);
        }
        if (analytics->enableAnalytics) {
            Runtime::Instance().Services().events->Progression(ProgressionStatus::Complete, "puzzle",
                                                               std::to_string(level), stars);
        }
    }
}

void CrosticGameManager::CheckForWin() {
    if (!isInitialized || puzzleWon || !model.IsWon()) {
        return;
    }
    // The model has the quote solved; the win shows once the board does too.
    if (std::any_of(mainWordInputFields.begin(), mainWordInputFields.end(), IsTypeable)) {
        return;
    }
    puzzleWon = true;
    wonPuzzleIndex_ = currentPuzzleIndex;
    wonBoardLevel_ = BoardLevel();
    RetireHints();
    ReportWin();
    if (puzzleData != nullptr) {
        if (TextLabel* sentence = fullSentenceText.Get()) {
            sentence->SetText(puzzleData->fullSentence);
        }
        if (TextLabel* poet = poetOrSourceText.Get()) {
            poet->SetText(puzzleData->poetOrSource);
        }
    }
    if (Image* icon = categoryIconImage.Get()) {
        icon->Object().SetActive(false);
    }
    if (ScreenObject* back = fullSentenceBG.Get()) {
        back->SetActive(true);
    }
    winStepPending_ = true;
    Ref<CrosticGameManager> self(this);
    winStep_ = Runtime::Instance().Tweens().DelayedCall(
        WIN_PANEL_DELAY,
        [self] {
            if (CrosticGameManager* game = self.Get()) {
                game->RunWinPanelStep(true);
            }
        },
        &Object());
    if (ScreenObject* keyboard = keyboardBG.Get()) {
        keyboard->SetActive(false);
    }
    // The next level opens with the rest of the win's record, at the win panel step.
    if (LevelSelectManager* levels = levelSelectManager.Get()) {
        levels->CoverClues();
    }
}

// Stores the win's record, opens the next level and pays the reward; with show, also shows the
// win panel. A board that replaces the won one before the panel is due runs it without the
// panel, so a win is never lost.
void CrosticGameManager::RunWinPanelStep(bool show) {
    if (!winStepPending_) {
        return;
    }
    winStepPending_ = false;
    winStep_.Kill();
    // The whole result of the win (next level open, stars, time, reward, done) in one flush.
    PreferenceStore::FlushGroup wholeWin(Prefs());
    // A player who has left the board for the map gets the record without the panel.
    const ScreenObject* board = mainWordParent.Get();
    show = show && board != nullptr && board->ActiveInHierarchy();
    const int level = wonPuzzleIndex_;
    const float seconds = static_cast<float>(Now() - startTime);
    const int stars = CalculateStars(seconds, errorCount);
    LevelSelectManager* levels = levelSelectManager.Get();
    if (levels != nullptr) {
        levels->levelCompleteTime = seconds;
        levels->ShowTimeAndLevel(level);
    }
    // The verse of the day is an extra: it does not count towards the interstitial.
    if (TapsellManager* ads = tapsellManager.Get(); ads != nullptr && !dailyMode) {
        ads->LevelAdShow();
    }
    if (Image* icon = categoryIconImage.Get()) {
        const std::u16string meaning = puzzleData != nullptr ? puzzleData->poemMeaning : u"";
        const std::u16string trimmed = Trim(meaning);
        const std::string picture = trimmed.empty() ? std::string() : GetCategoryIconFromMeaning(trimmed);
        ScreenObject& iconObject = icon->Object();
        if (!show || picture.empty()) {
            iconObject.SetActive(false);
        } else {
            icon->icon = picture;
            iconObject.Transform().localScale = {0.0f, 0.0f};
            iconObject.SetActive(true);
            Runtime::Instance().Tweens().Scale(iconObject, 1.0f, 0.4f).SetDelay(0.2f).SetEase(Ease::OutBack);
        }
    }
    // Every solve goes into the quote book, the verse of the day's too.
    if (puzzleData != nullptr) {
        QuoteBook::RecordSolve(Prefs(), *puzzleData, Runtime::Instance().Services().localClock->Now());
    }
    if (ScreenObject* panel = winPanel.Get(); panel != nullptr && show) {
        TweenManager& tweens = Runtime::Instance().Tweens();
        OfferNextLevel();
        panel->SetActive(true);
        if (AlphaGroup* group = panel->GetComponent<AlphaGroup>()) {
            tweens.Kill(group);
            group->alpha = 0.0f;
            tweens.Fade(*group, 1.0f, 0.5f);
        } else if (Image* image = panel->GetComponent<Image>()) {
            tweens.Kill(image);
            image->SetAlpha(0.0f);
            tweens.Fade(*image, 1.0f, 0.5f);
        }
        PlaySound("win");
        VibrateByType("win");
    }
    if (dailyMode) {
        RecordDailyWin(stars);
    } else {
        RecordLevelWin(level, seconds, stars);
    }
}

void CrosticGameManager::RecordLevelWin(int level, float seconds, int stars) {
    LevelSelectManager* levels = levelSelectManager.Get();
    Prefs().SetFloat(fmt::format("CompletionTime_Puzzle_{0}", level), seconds);
    Prefs().SetInt(fmt::format("Stars_Puzzle_{0}", level), stars);
    SolveHistory::Record(Prefs(), level, seconds);
    if (levels != nullptr) {
        levels->OpenNextLevel(level);
        levels->SetsStars(stars, level);
    }
    // The level counts as done as soon as it is paid, not only once the player moves on; the
    // board kept while it was unfinished goes with the same flush.
    Prefs().SetInt(fmt::format("Completed_Puzzle_{0}", level), 1);
    savedBoard.Clear(Prefs(), wonBoardLevel_);
    Prefs().Flush();
    if (levels != nullptr) {
        levels->SetupLevelButtons();
    }
}

void CrosticGameManager::RecordDailyWin(int stars) {
    const DailyVerse::Win win =
        puzzleData != nullptr ? DailyVerse::RecordWin(*puzzleData) : DailyVerse::Win{};
    savedBoard.Clear(Prefs(), wonBoardLevel_);
    Prefs().Flush();
    if (LevelSelectManager* levels = levelSelectManager.Get()) {
        levels->ShowDailyWin(stars, win.coins);
    }
}

void CrosticGameManager::SetDailyMode(bool daily) {
    dailyMode = daily;
    savedBoard = SavedBoard(daily ? DailyVerse::BOARD_KEY : SavedBoard::LEVEL_KEY);
    if (daily) {
        currentPuzzleIndex = 0;
    }
}

}  // namespace crostic
