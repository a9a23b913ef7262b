#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LogCapture.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "play/CrosticGameManager.h"
#include "progression/GameFixture.h"
#include "progression/GameStatsManager.h"
#include "progression/HealthManager.h"
#include "progression/LevelSelectManager.h"
#include "puzzle/LetterRules.h"
#include "scenes/GameScene.h"
#include "scenes/PersianKeyboard.h"

namespace crostic {
namespace {

// WCAG contrast ratio of two opaque colours.
double Luminance(const Color& c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the number of a cell is drawn on: the topmost shown overlay, else the tile.
Color NumberBackground(const Cell& view) {
    for (const Ref<ScreenObject>* overlay :
         {&view.wrongSprite, &view.selectedSprite, &view.highlitedSprite}) {
        if (const ScreenObject* o = overlay->Get(); o != nullptr && o->ActiveSelf()) {
            return o->GetComponent<Image>()->color;
        }
    }
    return view.img->color;
}

// Clears the board one frame after it starts, as a level load does from its own routine.
Routine ClearBoardNextFrame(CrosticGameManager& game) {
    co_await NextFrame();
    game.ClearPuzzleState();
}

// The real scene "Game" on a one-level fixture: «آب دریا / باد» with the clues دریا, بید, آیا, راد.
class GameBoardTest : public GameFixture {
  protected:
    void SetUp() override {
        UseContent("small");
        Build("Game", BuildGameScene);
        Frames(120);
        game = CrosticGameManager::Instance.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->isInitialized);
    }

    // Selects a cell as a tap would, then presses a key.
    void TypeInto(TextField* cell, const std::u16string& letter, int framesAfter = 3) {
        runtime->Events().SetSelected(&cell->Object());
        Press(letter, framesAfter);
    }
    void Press(const std::u16string& letter, int framesAfter = 3) {
        game->PressedButtonFromKeyboard(ToUtf8(letter));
        Frames(framesAfter);
    }
    int ClueIndexOf(const std::u16string& answer) const {
        for (size_t i = 0; i < game->Entries().size(); ++i) {
            if (game->Entries()[i].clue == answer) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    std::vector<TextField*> ClueCellsOf(int clue) const {
        std::vector<TextField*> cells;
        for (const auto& data : game->cellDataList) {
            if (data.clueIndex == clue) {
                cells.push_back(data.inputField);
            }
        }
        return cells;
    }
    bool Locked(int clue) const {
        return std::find(game->lockedClueIndexes.begin(), game->lockedClueIndexes.end(), clue) !=
               game->lockedClueIndexes.end();
    }

    CrosticGameManager* game = nullptr;
};

// The old board's cells are only destroyed at the end of the frame that cleared it; a focus
// routine that resumes in that frame must not make one of them the active cell again.
TEST_F(GameBoardTest, NoPendingFocusRoutineReachesACellOfAClearedBoard) {
    TextField* oldCell = game->mainWordInputFields.at(2);
    ASSERT_TRUE(CrosticGameManager::IsTypeable(oldCell));
    ASSERT_NE(runtime->Events().Selected(), &oldCell->Object());
    LogCapture log;
    game->StartRoutine(ClearBoardNextFrame(*game));
    game->StartRoutine(game->ForceFocus(Ref<TextField>(oldCell)));
    game->StartRoutine(game->MoveToNextInputDelayed(game->QuoteGroup(), 2));
    Frames(1);
    EXPECT_EQ(game->activeField, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, "ForceFocus: Set focus to"), 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "MoveToNextInput: Activated"), 0);
    Frames(30);
    EXPECT_EQ(game->activeField, nullptr);
    EXPECT_EQ(runtime->Events().Selected(), nullptr);
}

// The letters the game treats as typeable are exactly the keys the keyboard shows.
TEST(PersianKeyboardTest, HasAKeyForEveryKeyboardLetterAndNoOther) {
    std::u16string keys = PersianKeyboard::KEY_ORDER;
    std::u16string letters(LetterRules::KEYBOARD_LETTERS);
    std::sort(keys.begin(), keys.end());
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(keys, letters);
}

// The number badge stays legible, at least 4.5:1 against what it is drawn on, in every state
// of its cell: fresh, highlighted, selected, solved, and with a wrong letter.
TEST_F(GameBoardTest, TheNumberContrastsWithItsCellInEveryState) {
    TextField* cell = game->mainWordInputFields[1];  // the ب of آب
    Cell& view = *cell->Object().GetComponent<Cell>();
    auto expectLegible = [&](const char* state) {
        Frames(1);
        const Color number = view.InputIndexNumber->color;
        EXPECT_GE(number.a, 1.0f) << state;
        EXPECT_GE(Contrast(number, NumberBackground(view)), 4.5) << state;
    };
    view.selectedSprite->SetActive(false);
    expectLegible("fresh");
    view.highlitedSprite->SetActive(true);
    expectLegible("highlighted");
    view.highlitedSprite->SetActive(false);
    runtime->Events().SetSelected(&cell->Object());
    Frames(3);
    ASSERT_TRUE(view.selectedSprite->ActiveSelf());
    expectLegible("selected");
    Press(u"ژ", 1);
    ASSERT_TRUE(view.wrongSprite->ActiveSelf());
    expectLegible("wrong");
    Frames(100);
    TypeInto(cell, u"ب");
    ASSERT_FALSE(cell->Interactable());
    view.selectedSprite->SetActive(false);
    expectLegible("solved");
}

TEST_F(GameBoardTest, BoardHasOneCellPerTypedLetterAndOneNumberPerLetter) {
    EXPECT_EQ(game->mainWordInputFields.size(), 9u);
    EXPECT_EQ(game->cellDataList.size(), 13u);
    const int alef = game->letterToNumber.at(u'ا');
    for (TextField* cell : game->CellsOfNumber(alef)) {
        EXPECT_TRUE(game->LetterOf(cell) == u'ا' || game->LetterOf(cell) == u'آ');
    }
    EXPECT_EQ(game->CellsOfNumber(alef).size(), 7u);  // آب، دریا، باد، then دریا، آیا twice، راد
    EXPECT_EQ(game->activeField, game->mainWordInputFields[0]);
    EXPECT_EQ(runtime->Events().Selected(), &game->mainWordInputFields[0]->Object());
}

TEST_F(GameBoardTest, ACorrectLetterFillsEveryCellOfItsNumberInItsOwnForm) {
    Press(u"ا");
    EXPECT_EQ(game->mainWordInputFields[0]->Text(), u"ا");  // the typed cell keeps the form typed
    EXPECT_EQ(game->mainWordInputFields[5]->Text(), u"ا");
    for (TextField* cell : ClueCellsOf(ClueIndexOf(u"آیا"))) {
        if (game->LetterOf(cell) == u'آ') {
            EXPECT_EQ(cell->Text(), u"آ");
        }
    }
    for (TextField* cell : game->CellsOfNumber(game->letterToNumber.at(u'ا'))) {
        EXPECT_FALSE(cell->Interactable());
    }
    // The key of a solved letter is locked.
    for (const auto& key : game->keyboardButtons) {
        if (key->Object().Name() == "ا") {
            EXPECT_FALSE(key->Interactable());
        }
    }
    EXPECT_EQ(game->activeField, game->mainWordInputFields[1]);
}

TEST_F(GameBoardTest, AWrongLetterCostsAHeartShowsItsMarkThenClearsAndStaysSelected) {
    TextField* cell = game->mainWordInputFields[0];
    Press(u"ژ");
    EXPECT_EQ(game->healthManager->CurrentHealth(), 2);
    EXPECT_EQ(game->errorCount, 1);
    Cell* view = cell->Object().GetComponent<Cell>();
    EXPECT_TRUE(view->wrongSprite->ActiveSelf());
    EXPECT_EQ(cell->Text(), u"ژ");
    Frames(80);
    EXPECT_TRUE(view->wrongSprite->ActiveSelf());
    Frames(20);
    EXPECT_FALSE(view->wrongSprite->ActiveSelf());
    EXPECT_EQ(cell->Text(), u"");
    EXPECT_TRUE(cell->Interactable());
    EXPECT_EQ(game->activeField, cell);
    EXPECT_EQ(runtime->Events().Selected(), &cell->Object());
}

TEST_F(GameBoardTest, ThreeWrongLettersEndInTheGameOverPanel) {
    for (const char16_t* letter : {u"ژ", u"ظ", u"ط"}) {
        Press(letter, 100);
    }
    EXPECT_EQ(game->healthManager->CurrentHealth(), 0);
    EXPECT_TRUE(runtime->FindObject("GameOverPanel")->ActiveSelf());
    EXPECT_EQ(haptics.pulses.back(), 300);
}

TEST_F(GameBoardTest, TwoLettersOfAClueTypedATenthOfASecondApartStillCompleteIt) {
    const int clue = ClueIndexOf(u"راد");
    ASSERT_GE(clue, 0);
    // ا first (fills آ/ا everywhere), then ر and د 0.1 s apart into the clue.
    Press(u"ا");
    std::vector<TextField*> cells = ClueCellsOf(clue);
    TypeInto(cells[0], u"ر", 6);
    TypeInto(cells[2], u"د", 6);
    EXPECT_TRUE(Locked(clue));
    EXPECT_EQ(std::count(game->lockedClueIndexes.begin(), game->lockedClueIndexes.end(), clue), 1);
}

TEST_F(GameBoardTest, ALetterFillingTwoCellsOfOneClueByPropagationCompletesIt) {
    const int clue = ClueIndexOf(u"آیا");
    ASSERT_GE(clue, 0);
    const std::vector<TextField*> cells = ClueCellsOf(clue);
    TypeInto(cells[1], u"ی");
    EXPECT_FALSE(Locked(clue));
    TypeInto(game->mainWordInputFields[0], u"ا");  // fills the clue's آ and ا at once
    EXPECT_TRUE(Locked(clue));
    EXPECT_EQ(std::count(game->lockedClueIndexes.begin(), game->lockedClueIndexes.end(), clue), 1);
}

TEST_F(GameBoardTest, ACompletedQuoteWordIsReplacedByItsWholeWrittenWord) {
    for (const char16_t* letter : {u"ا", u"ب"}) {
        Press(letter);
    }
    Frames(40);
    ScreenObject* word = runtime->FindObject("PuzzlePanel/QuotePanel/QuoteArea/Row_0/Word_0");
    ASSERT_NE(word, nullptr);
    ScreenObject* label = nullptr;
    for (int i = 0; i < word->ChildCount(); ++i) {
        if (word->Child(i)->Name().find("WordCompletion") != std::string::npos) {
            label = word->Child(i);
        }
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponentInChildren<TextLabel>()->Text(), u"آب");
    EXPECT_FALSE(game->mainWordInputFields[0]->Object().ActiveSelf());
}

TEST_F(GameBoardTest, StepButtonsCycleWithinTheActiveGroup) {
    game->OnFieldStateChanged();
    const int quote = game->QuoteGroup();
    std::vector<int> visited;
    for (int i = 0; i < 10; ++i) {
        game->OnRightButtonPressed();
        Frames(2);
        EXPECT_EQ(game->activeGroup, quote);
        visited.push_back(game->activeIndex);
    }
    EXPECT_EQ(visited[0], 1);
    EXPECT_EQ(visited[8], 0);  // wraps after the ninth cell
    game->OnLeftButtonPressed();
    Frames(2);
    EXPECT_EQ(game->activeIndex, 0);
}

}  // namespace
}  // namespace crostic

namespace crostic {
namespace {

TEST_F(GameBoardTest, MoveToNextInputSearchesOnwardThenWrapsAndSkipsHiddenRows) {
    const int quote = game->QuoteGroup();
    struct Case {
        int group, index, wantGroup, wantIndex;
    };
    const Case cases[] = {
        {1, 1, 1, 1},      // an open cell is kept
        {1, 3, 2, 0},      // past the end of a clue: the next clue
        {3, 3, quote, 0},  // after the last clue: the quote
        {quote, 9, 0, 0},  // after the quote: clue 0
    };
    for (const Case& c : cases) {
        game->MoveToNextInput(c.group, c.index);
        EXPECT_EQ(game->activeGroup, c.wantGroup) << c.group << "," << c.index;
        EXPECT_EQ(game->activeIndex, c.wantIndex) << c.group << "," << c.index;
    }
    game->clueRows[2]->SetActive(false);
    game->MoveToNextInput(1, 3);
    EXPECT_EQ(game->activeGroup, 3);
}

}  // namespace
}  // namespace crostic

namespace crostic {
namespace {

TEST_F(GameBoardTest, APhysicalKeyPressesTheOnScreenKeyOnlyWhenATapCould) {
    // The keyboard takes keys once the puzzle is on screen (not under the level map).
    game->levelSelectManager->LoadLevel(1);
    Frames(180);
    game = CrosticGameManager::Instance.Get();
    runtime->GetInput().QueueText(u"h");  // ا on the standard Persian layout
    Frames(3);
    EXPECT_EQ(game->mainWordInputFields[0]->Text(), u"ا");
    runtime->GetInput().QueueText(u"ا");  // its key is locked now: nothing happens
    Frames(3);
    EXPECT_EQ(game->errorCount, 0);
    runtime->FindObject("GameOverPanel")->SetActive(true);
    runtime->GetInput().QueueText(u"ب");  // under a panel the key cannot be tapped
    Frames(3);
    EXPECT_EQ(game->mainWordInputFields[1]->Text(), u"");
}

}  // namespace
}  // namespace crostic
