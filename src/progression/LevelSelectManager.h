#pragma once

#include <optional>
#include <string>
#include <vector>

#include "layout/LevelOpener.h"
#include "platform/Behaviour.h"
#include "platform/InterfaceRef.h"
#include "platform/Ref.h"
#include "progression/LevelScreen.h"
#include "progression/StandardBanner.h"

namespace crostic {

class Button;
class PuzzleLoader;
class RenameLevelButtons;
class ScreenObject;
class ScrollView;
class TextLabel;
class Toggle;

// The player's progress through the levels and the level map of the scene "Game": which levels
// are open ("HighestUnlockedLevel"), done ("Completed_Puzzle_N") and with how many stars
// ("Stars_Puzzle_N"), the first-solve coin reward, the win panel's captions and star reveal, the
// swap between the map and the puzzle, the settings panel and the back key. The same class runs
// the main menu in the scene "Menu": the background's slow zoom, the pulsing play button, the
// completed-words counter, the settings and shop panels and the studio's two links. In every
// scene but "Game" the back key quits.
class LevelSelectManager : public ComponentOf<LevelSelectManager, Behaviour>, public LevelOpener {
  public:
    // The coins and praise word of a first solve with that many stars.
    struct Reward {
        int coins = 0;
        std::u16string praise;
    };

    static inline bool GlobalVibrate = true;

    // --- scene references ---
    Ref<ScreenObject> levelSelectPanel;  // its parent carries the map backdrop image
    Ref<ScreenObject> puzzlePanel;
    Ref<ScreenObject> settingsPanel;  // its image dims, its first child is the dialog box
    InterfaceRef<LevelScreen> gameManager;
    Ref<PuzzleLoader> puzzleLoader;
    Ref<TextLabel> unlockedLevelText;
    // The map holds buttons only for the levels near its view, in order: the first shows
    // firstButtonLevel, the rest the levels after it (LevelButtonWindow moves them along).
    std::vector<Ref<Button>> levelButtons;
    int firstButtonLevel = 1;
    // How many levels the map shows.
    int mapLevels = 0;
    Ref<Toggle> vibToggle;
    Ref<Toggle> musicToggle;
    Ref<Toggle> soundToggle;
    std::vector<Ref<ScreenObject>> starsGO;
    Ref<ScreenObject> TriviaBG;
    Ref<ScreenObject> gameBG;
    Ref<TextLabel> levelNumberTxt;
    Ref<TextLabel> levelCompleteTxt;
    Ref<TextLabel> coinReceiveText;
    Ref<ScreenObject> coinReceiveBG;
    Ref<TextLabel> congratsText;
    Ref<RenameLevelButtons> renameLvlBtns;
    Ref<ScrollView> triviaScrollRect;
    // The main menu's.
    Ref<ScreenObject> shopPanel;  // its image dims, its first child is the dialog box
    Ref<TextLabel> compWrdsCntr;
    Ref<ScreenObject> playBtn;
    Ref<ScreenObject> closeShopBtn;  // shown only while the shop is open
    Ref<ScreenObject> shopTitle;     // shown only while the shop is open
    InterfaceRef<StandardBanner> tapsellManager;

    // --- state ---
    bool updatingUI = false;
    bool shopOpen = false;
    // As stored: it may name a level past the last one, so a content update opens it by itself.
    int highestUnlockedLevel = 1;
    int currentLevel = 0;
    float levelCompleteTime = 0.0f;
    // Bumped by every SetupLevelButtons, so level button looks know when to refresh.
    int setupRevision = 0;
    // The puzzle on screen is the verse of the day: leaving it goes back to the menu it came from.
    bool dailyVerseOpen = false;

    // "Vibrate", lower-cased: "true", "1" and "on" mean on, anything else off (absent: on).
    static bool ReadVibrateSetting();
    // The win panel's time caption: "زمان حل : MM:SS", minutes first, at least two digits each.
    static std::u16string SolveTimeCaption(float seconds);
    // 3 stars: 45 coins, 2: 25, 1: 10; any other count pays nothing.
    static std::optional<Reward> FirstSolveReward(int stars);

    // The highest open level that exists: what the map names and what Continue loads.
    int HighestPlayableLevel();
    int LevelCount();

    void LoadLevel(int levelIndex) override;
    // With daily, the level opens as the verse of the day: no "SelectedPuzzleIndex" is stored.
    Routine LoadLevelRoutine(int levelIndex, bool daily = false);
    // Opens today's verse on the board instead of the map; back to the menu when there is none.
    void OpenDailyVerse();
    // The win panel of the verse of the day: its stars, their praise and its own coins (no
    // first-solve reward).
    void ShowDailyWin(int starCount, int coins);
    void SelectLevel(int levelIndex);
    // Covers the clues (a level is over) and opens the level after completedLevel.
    void UnlockNextLevel(int completedLevel);
    // Opens the level after completedLevel (flushed) and refreshes the map's buttons.
    void OpenNextLevel(int completedLevel);
    // The cover over the clues, shown the moment a puzzle is won.
    void CoverClues();
    void SetsStars(int starCount, int levelIndex);
    void ShowTimeAndLevel(int currentlvl);
    void ShowLevelSelectPanel();
    // Scrolls the map so that the button of the level the player is at stands in the middle of
    // the view (as far as the map's ends allow).
    void ScrollMapToCurrentLevel();
    void BackToMenu();
    void RefreshLevelSelectUI();
    void UpdateUnlockedLevelText();
    void SetupLevelButtons();
    // Opens, locks and fills the stars of one button for the level it now shows.
    void SetupLevelButton(Button& button, int level);
    bool AreReferencesValid();
    void VibrationOnOff();
    void UpdateSettingsUI();
    void OpenSettingsPanel();
    void CloseSettingsPanel();
    // The play button: the tutorial until "TutorialDone" is stored, then the game.
    void Play();
    void BackToMainMenu();
    // One button opens the shop when it is closed and closes it when it is open.
    void OpenShopPanel();
    // "Site" or "Telegram": opens the studio's link of that name (settings of the build);
    // any other name does nothing.
    void OpenURL(const std::string& url);
    // The completed-words counter: the statistics' count once a word was ever stored, else 0.
    void UpdateGameStats();
    void AnimatePlayButton();
    // Every star icon at once to scale 4 and hidden.
    void ResetStarsActiveStatus();
    // Shows the stars one by one (0.5 s apart, each growing in over 1 s), then the praise word.
    Routine StarsSetEnum(int stars);

    void Awake() override;
    void Start() override;
    void Update() override;
    bool ReportsItsWrites() const override { return true; }

  private:
    // Runs an action of the map once every controller of the scene has started.
    void AfterStart(void (LevelSelectManager::*action)());
    Routine SelectLevelRoutine(int levelIndex);
    class Image* MapBackdrop() const;
    bool InGameScene() const;
    void StartMenu();
};

}  // namespace crostic
