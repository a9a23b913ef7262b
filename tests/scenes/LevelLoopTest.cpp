#include <gtest/gtest.h>

#include <climits>

#include "platform/BuildSettings.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"
#include "progression/CoinManager.h"
#include "progression/GameFixture.h"
#include "progression/HealthManager.h"
#include "progression/LevelSelectManager.h"
#include "scenes/GameScene.h"

namespace crostic {
namespace {

// The real scene "Game" on the one-level fixture «آب دریا / باد», with the board built behind
// the map; ا ب د ر ی solve the quote in that order.
class LevelLoopTest : public GameFixture {
  protected:
    void SetUp() override {
        UseContent("small");
        Build("Game", BuildGameScene);
        Frames(120);
        game = CrosticGameManager::Instance.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->isInitialized);
    }
    void Press(const std::u16string& letter, int framesAfter = 3) {
        game->PressedButtonFromKeyboard(ToUtf8(letter));
        Frames(framesAfter);
    }
    void Solve() {
        for (const char16_t* letter : {u"ا", u"ب", u"د", u"ر", u"ی"}) {
            Press(letter);
        }
    }
    std::vector<std::u16string> Numbers() const {
        std::vector<std::u16string> shown;
        for (TextField* cell : game->mainWordInputFields) {
            ScreenObject* badge = cell->Object().Find("Index/Number");
            shown.push_back(badge != nullptr ? badge->GetComponent<TextLabel>()->Text() : u"?");
        }
        return shown;
    }

    CrosticGameManager* game = nullptr;
};

TEST_F(LevelLoopTest, RestartAfterTwoWrongLettersRefillsHeartsKeepsNumbersAndTheClock) {
    const std::map<char16_t, int> numbers = game->letterToNumber;
    const std::vector<std::u16string> badges = Numbers();
    const double started = game->startTime;
    Press(u"ژ", 30);
    Press(u"ظ", 100);
    ASSERT_EQ(game->healthManager->CurrentHealth(), 1);
    ASSERT_EQ(game->errorCount, 2);

    game->ResetCurrentLevel();
    Frames(120);
    EXPECT_TRUE(game->isInitialized);
    EXPECT_EQ(game->healthManager->CurrentHealth(), 3);
    EXPECT_EQ(game->errorCount, 0);
    EXPECT_EQ(game->letterToNumber, numbers);
    EXPECT_EQ(Numbers(), badges);
    EXPECT_EQ(game->startTime, started);
}

// A level built again while unfinished (as opening it from the map does) is the board that was
// left, not a new one: same numbers, solved letters, hearts, errors and clock.
TEST_F(LevelLoopTest, ABoardBuiltAgainWhileUnfinishedResumesItsNumbersLettersHeartsAndClock) {
    Press(u"ژ", 100);
    Press(u"ا", 0);
    // Kept at the judged letter, with the time played until then.
    const double played = runtime->GetClock().time - game->startTime;
    Frames(30);
    const std::map<char16_t, int> numbers = game->letterToNumber;
    const std::vector<std::u16string> badges = Numbers();
    ASSERT_TRUE(prefs->HasKey("Board_Puzzle_1"));

    game->UpdatePuzzleData(game->puzzleData);
    game->StartPuzzleClock();
    Frames(120);
    ASSERT_TRUE(game->isInitialized);
    EXPECT_EQ(game->letterToNumber, numbers);
    EXPECT_EQ(Numbers(), badges);
    EXPECT_EQ(game->healthManager->CurrentHealth(), 2);
    EXPECT_EQ(game->errorCount, 1);
    EXPECT_EQ(game->mainWordInputFields[0]->Text(), u"آ");
    EXPECT_FALSE(CrosticGameManager::IsTypeable(game->mainWordInputFields[0]));
    EXPECT_TRUE(CrosticGameManager::IsTypeable(game->mainWordInputFields[1]));
    EXPECT_NEAR(runtime->GetClock().time - game->startTime, played + 120 * STEP, 1e-6);

    // Restart ends it: the same numbers, but nothing kept and full hearts.
    game->ResetCurrentLevel();
    Frames(120);
    EXPECT_FALSE(prefs->HasKey("Board_Puzzle_1"));
    EXPECT_EQ(game->healthManager->CurrentHealth(), 3);
    EXPECT_EQ(game->letterToNumber, numbers);
}

TEST_F(LevelLoopTest, ARestartRightAfterAWinLeavesABoardThatCanBeWonAgain) {
    Solve();
    ASSERT_TRUE(game->puzzleWon);
    ASSERT_FALSE(game->winPanel->ActiveSelf());
    game->ResetCurrentLevel();
    Frames(120);
    EXPECT_FALSE(game->puzzleWon);
    EXPECT_FALSE(game->fullSentenceBG->ActiveSelf());
    // The win that was interrupted still counts.
    EXPECT_EQ(prefs->GetInt("Completed_Puzzle_1", 0), 1);
    EXPECT_EQ(prefs->GetInt("Coins", 0), 145);
    Solve();
    EXPECT_TRUE(game->puzzleWon);
    Frames(100);
    EXPECT_TRUE(game->winPanel->ActiveSelf());
    EXPECT_EQ(prefs->GetInt("Coins", 0), 145);
}

TEST_F(LevelLoopTest, AWinUnlocksTheNextLevelAndTheWinPanelStepRecordsIt) {
    LevelSelectManager* levels = game->levelSelectManager.Get();
    Solve();
    // Nothing of the win is written before the step that writes all of it: a process started
    // now on the same file (after a kill) finds level 2 still shut.
    EXPECT_EQ(prefs->GetInt("HighestUnlockedLevel", 1), 1);
    EXPECT_EQ(prefs->GetInt("Completed_Puzzle_1", 0), 0);
    EXPECT_EQ(PreferenceStore(dir.Path() / "prefs.db").GetInt("HighestUnlockedLevel", 1), 1);
    // The board before the last letter is still kept: it goes with the win's own flush.
    EXPECT_TRUE(PreferenceStore(dir.Path() / "prefs.db").HasKey("Board_Puzzle_1"));
    Frames(100);
    {
        const PreferenceStore afterKill(dir.Path() / "prefs.db");
        EXPECT_FALSE(afterKill.HasKey("Board_Puzzle_1"));
        EXPECT_EQ(afterKill.GetInt("HighestUnlockedLevel", 1), 2);
        EXPECT_EQ(afterKill.GetInt("Completed_Puzzle_1", 0), 1);
        EXPECT_EQ(afterKill.GetInt("Stars_Puzzle_1", 0), 3);
        EXPECT_EQ(afterKill.GetInt("Coins", 0), 145);
    }
    EXPECT_EQ(prefs->GetInt("Completed_Puzzle_1", 0), 1);
    EXPECT_EQ(prefs->GetInt("Stars_Puzzle_1", 0), 3);
    EXPECT_EQ(prefs->GetInt("Puzzle_1_Completed", 0), 1);
    EXPECT_EQ(CoinManager::instance->CoinAmount, 145);
    // One level: the map names level 1 although 2 is stored as open.
    EXPECT_EQ(levels->HighestPlayableLevel(), 1);
    EXPECT_EQ(levels->unlockedLevelText->Text(), u"مرحله 1");
}

TEST_F(LevelLoopTest, CreditsSaturateAtTheLargestBalance) {
    CoinManager& wallet = *CoinManager::instance;
    wallet.CoinAmount = INT_MAX - 10;
    wallet.AddCoins(45);
    EXPECT_EQ(wallet.CoinAmount, INT_MAX);
    EXPECT_EQ(prefs->GetInt("Coins", 0), INT_MAX);
    wallet.ReduceCoins(INT_MAX);
    EXPECT_EQ(wallet.CoinAmount, 0);
    wallet.ReduceCoins(1);
    EXPECT_EQ(wallet.CoinAmount, 0);
}

TEST(CoinArithmetic, SaturatingAddStaysWithinTheBalanceRange) {
    struct Case {
        int balance, amount, expected;
    };
    const Case cases[] = {
        {100, 45, 145}, {INT_MAX, 1, INT_MAX}, {INT_MAX - 44, 45, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
        {30, -30, 0},   {10, INT_MIN, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CoinManager::SaturatingAdd(c.balance, c.amount), c.expected)
            << c.balance << " + " << c.amount;
    }
}

}  // namespace
}  // namespace crostic
