#include "progression/LevelSelectManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "content/PuzzleLoader.h"
#include "layout/LevelIndexer.h"
#include "layout/RenameLevelButtons.h"
#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/DeviceInfo.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "platform/Utf.h"
#include "progression/AudioManager.h"
#include "progression/CoinManager.h"
#include "progression/DailyVerse.h"
#include "progression/GameStatsManager.h"
#include "progression/TutorialReplay.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

const std::string& PlatformName() {
    static const std::string name = DeviceInfo::Query().platformName;
    return name;
}

// A button press, to whichever analytics reporters exist; the game reporter only when it has a name.
void ReportButton(const std::string& button, const std::string& screen, const std::string& gameButton = "") {
    if (CrosticEventAnalytics* events = CrosticEventAnalytics::Instance.Get()) {
        events->UIButtonClicked(button, screen);
    }
    if (CrosticGameAnalytics* game = CrosticGameAnalytics::Instance.Get(); game && !gameButton.empty()) {
        game->TrackUIButtonClick(gameButton, -1);
    }
}

}  // namespace

bool LevelSelectManager::ReadVibrateSetting() {
    std::string value = Prefs().GetString("Vibrate", "true");
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value == "true" || value == "1" || value == "on";
}

std::u16string LevelSelectManager::SolveTimeCaption(float seconds) {
    if (!(seconds > 0.0f)) {
        return u"زمان حل : 00:00";
    }
    const double clamped = std::min(static_cast<double>(seconds), 3.6e9);
    const long long minutes = static_cast<long long>(clamped / 60.0);
    const long long rest = static_cast<long long>(std::fmod(clamped, 60.0));
    return u"زمان حل : " + ToUtf16(fmt::format("{0:02}:{1:02}", minutes, rest));
}

std::optional<LevelSelectManager::Reward> LevelSelectManager::FirstSolveReward(int stars) {
    switch (stars) {
        case 3:
            return Reward{45, u"باریکلا !"};
        case 2:
            return Reward{25, u"آفرین !"};
        case 1:
            return Reward{10, u"بد نبود !"};
        default:
            return std::nullopt;
    }
}

bool LevelSelectManager::InGameScene() const {
    return Runtime::Instance().ActiveSceneName() == "Game";
}

Image* LevelSelectManager::MapBackdrop() const {
    ScreenObject* panel = levelSelectPanel.Get();
    return panel != nullptr && panel->Parent() != nullptr ? panel->Parent()->GetComponent<Image>() : nullptr;
}

int LevelSelectManager::LevelCount() {
    PuzzleLoader* loader = puzzleLoader.Get();
    return loader != nullptr ? loader->GetMaxPuzzleCount() : 0;
}

int LevelSelectManager::HighestPlayableLevel() {
    const int count = LevelCount();
    const int highest = std::max(1, highestUnlockedLevel);
    return count > 0 ? std::min(highest, count) : highest;
}

void LevelSelectManager::Awake() {
    Runtime::Instance().GetClock().targetFrameRate = 60;
    GlobalVibrate = ReadVibrateSetting();
    highestUnlockedLevel = Prefs().GetInt("HighestUnlockedLevel", 1);
    Log::Info("LevelSelectManager: Awake - Loaded highestUnlockedLevel={0} on {1}", highestUnlockedLevel,
              PlatformName());
}

void LevelSelectManager::Start() {
    if (Runtime::Instance().ActiveSceneName() == "Menu") {
        StartMenu();
        return;
    }
    if (!InGameScene() || !AreReferencesValid()) {
        return;
    }
    SetupLevelButtons();
    if (DailyVerse::requested) {
        DailyVerse::requested = false;
        levelSelectPanel->Transform().localScale = {0.0f, 0.0f};
        // After every controller of the scene has started, so the board is not given another
        // level on its own start.
        AfterStart(&LevelSelectManager::OpenDailyVerse);
        UpdateSettingsUI();
        return;
    }
    UpdateUnlockedLevelText();
    ScreenObject& panel = *levelSelectPanel;
    panel.Transform().localScale = {0.0f, 0.0f};
    panel.SetActive(true);
    Ref<ScreenObject> panelRef(&panel);
    if (Image* backdrop = MapBackdrop()) {
        Runtime::Instance().Tweens().Fade(*backdrop, 0.8f, 0.5f).OnComplete([panelRef] {
            if (ScreenObject* p = panelRef.Get()) {
                Runtime::Instance().Tweens().Scale(*p, 1.0f, 0.5f).SetEase(Ease::OutBack);
            }
        });
    } else {
        Runtime::Instance().Tweens().Scale(panel, 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
    UpdateSettingsUI();
    // After the map's own start, which puts it at its top.
    AfterStart(&LevelSelectManager::ScrollMapToCurrentLevel);
    // Back from "How to play" to the puzzle the player was in.
    if (const int level = TutorialReplay::TakeLevel(); level > 0) {
        LoadLevel(level);
    }
}

void LevelSelectManager::AfterStart(void (LevelSelectManager::*action)()) {
    Runtime::Instance().Tweens().DelayedCall(
        0.0f,
        [self = Ref<LevelSelectManager>(this), action] {
            if (LevelSelectManager* m = self.Get()) {
                (m->*action)();
            }
        },
        this);
}

void LevelSelectManager::ScrollMapToCurrentLevel() {
    const int at = HighestPlayableLevel() - 1;
    Button* button = levelButtons.empty() ? nullptr : levelButtons.front().Get();
    ScrollView* scroll = button != nullptr ? button->Object().GetComponentInParent<ScrollView>() : nullptr;
    const ScreenObject* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    const GridLayout* grid = content != nullptr ? content->GetComponent<GridLayout>() : nullptr;
    if (grid == nullptr || at >= mapLevels || scroll->ScrollRange() <= 0.0f) {
        return;
    }
    Runtime::Instance().LayoutNow();
    // In the content's own space, y up: how far the button's middle lies below the content's top
    // (its button may not be made yet: the map holds only those near its view).
    const Rect own = content->LocalRect();
    const Rect cell = grid->CellRect(at);
    const float depth = own.y + own.height - (cell.y + cell.height * 0.5f);
    const float view = scroll->Object().LocalRect().height;
    const float offset = std::clamp(depth - view * 0.5f, 0.0f, scroll->ScrollRange());
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1.0f - offset / scroll->ScrollRange());
}

void LevelSelectManager::Update() {
    if (!Runtime::Instance().GetInput().GetKeyDown(Key::Back)) {
        return;
    }
    if (InGameScene()) {
        BackToMenu();
    } else if (TutorialReplay::Active()) {
        TutorialReplay::Return();
    } else {
        Runtime::Instance().Quit();
    }
}

bool LevelSelectManager::AreReferencesValid() {
    if (!levelSelectPanel || !puzzlePanel || !puzzleLoader || !unlockedLevelText || levelButtons.empty()) {
        Log::Error("LevelSelectManager: Missing references in Inspector");
        return false;
    }
    return true;
}

void LevelSelectManager::UpdateUnlockedLevelText() {
    if (TextLabel* label = unlockedLevelText.Get()) {
        label->SetText(u"مرحله " + ToUtf16(std::to_string(HighestPlayableLevel())));
    }
}

void LevelSelectManager::SetupLevelButtons() {
    if (levelButtons.empty()) {
        Log::Error("LevelSelectManager: No level buttons assigned in Inspector on {0}", PlatformName());
        return;
    }
    ++setupRevision;
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        if (Button* button = levelButtons[i].Get()) {
            SetupLevelButton(*button, firstButtonLevel + static_cast<int>(i));
        }
    }
}

void LevelSelectManager::SetupLevelButton(Button& button, int level) {
    Ref<LevelSelectManager> self(this);
    button.onClick.RemoveAllListeners();
    // A button with a level indexer opens the level its name gives.
    Ref<LevelIndexer> indexer(button.Object().GetComponent<LevelIndexer>());
    button.onClick.AddListener([self, level, indexer] {
        if (LevelIndexer* byName = indexer.Get()) {
            byName->LoadLevel();
        } else if (LevelSelectManager* manager = self.Get()) {
            manager->LoadLevel(level);
        }
    });
    PuzzleLoader* loader = puzzleLoader.Get();
    button.SetInteractable(highestUnlockedLevel >= level &&
                           (loader == nullptr || !loader->IsLevelUnavailable(level)));
    if (Prefs().GetInt(fmt::format("Completed_Puzzle_{0}", level), 0) != 1) {
        return;
    }
    const int stars = Prefs().GetInt(fmt::format("Stars_Puzzle_{0}", level), 0);
    if (ScreenObject* container = button.Object().FindChild("StarContainer")) {
        for (int s = 0; s < 3 && s < container->ChildCount(); ++s) {
            container->Child(s)->SetActive(s < stars);
        }
    }
}

void LevelSelectManager::LoadLevel(int levelIndex) {
    if (highestUnlockedLevel < levelIndex) {
        return;
    }
    dailyVerseOpen = false;
    if (LevelScreen* game = gameManager.Get()) {
        game->SetDailyMode(false);
        game->SetCurrentPuzzleIndex(levelIndex);
    }
    ReportButton(fmt::format("LoadLevel_{0}", levelIndex), "LevelSelect");
    StartRoutine(LoadLevelRoutine(levelIndex));
    Runtime::Instance().LayoutNow();
    if (ScrollView* scroll = triviaScrollRect.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void LevelSelectManager::OpenDailyVerse() {
    PuzzleLoader* loader = puzzleLoader.Get();
    const std::optional<int> level =
        loader != nullptr ? DailyVerse::TodayLevel(*loader, DailyVerse::Today()) : std::nullopt;
    if (!level) {
        Runtime::Instance().LoadScene("Menu");
        return;
    }
    dailyVerseOpen = true;
    DailyVerse::KeepBoardForToday(Prefs(), DailyVerse::Today());
    if (LevelScreen* game = gameManager.Get()) {
        game->SetDailyMode(true);
    }
    ReportButton("DailyVerse", "MainMenu");
    StartRoutine(LoadLevelRoutine(*level, true));
    Runtime::Instance().LayoutNow();
    if (ScrollView* scroll = triviaScrollRect.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

Routine LevelSelectManager::LoadLevelRoutine(int levelIndex, bool daily) {
    TweenManager& tweens = Runtime::Instance().Tweens();
    if (ScreenObject* cover = TriviaBG.Get()) {
        if (Image* image = cover->GetComponent<Image>()) {
            tweens.Kill(image);
            image->SetAlpha(1.0f);
            tweens.Fade(*image, 0.0f, 1.0f).SetDelay(1.5f);
        }
    }
    PuzzleLoader* loader = puzzleLoader.Get();
    if (loader == nullptr) {
        co_return;
    }
    co_await loader->LoadAfterFirstLaunch(levelIndex);
    loader = puzzleLoader.Get();
    if (loader == nullptr || !loader->IsPuzzleLoaded() || loader->PuzzleData() == nullptr) {
        co_return;
    }
    const std::shared_ptr<const CrosticData> puzzle = loader->PuzzleData();
    if (!daily) {
        Prefs().SetInt("SelectedPuzzleIndex", levelIndex);
        Prefs().Flush();
    }
    if (Image* backdrop = MapBackdrop()) {
        tweens.Fade(*backdrop, 0.0f, 0.5f);
    }
    if (ScreenObject* panel = levelSelectPanel.Get()) {
        co_await WaitTween(tweens.Scale(*panel, 0.0f, 0.3f).SetEase(Ease::InBack));
        if (ScreenObject* map = panel->Parent()) {
            map->SetActive(false);
        }
    }
    ScreenObject* puzzleScreen = puzzlePanel.Get();
    LevelScreen* game = gameManager.Get();
    if (puzzleScreen != nullptr && game != nullptr) {
        puzzleScreen->SetActive(true);
        game->ShowScreen();
        game->UpdatePuzzleData(puzzle);
        // A level opened from the map starts here, not when the game screen first started.
        game->StartPuzzleClock();
    }
    if (ScreenObject* background = gameBG.Get()) {
        tweens.Scale(*background, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(2.0f);
    }
}

void LevelSelectManager::SelectLevel(int levelIndex) {
    StartRoutine(SelectLevelRoutine(levelIndex));
    ReportButton(fmt::format("Level_{0}", levelIndex), "LevelSelectScreen",
                 fmt::format("Level Button Pressed : {0}", levelIndex));
}

Routine LevelSelectManager::SelectLevelRoutine(int levelIndex) {
    if (LevelScreen* game = gameManager.Get()) {
        game->ShowScreen();
    }
    Prefs().SetInt("SelectedPuzzleIndex", levelIndex);
    Prefs().Flush();
    PuzzleLoader* loader = puzzleLoader.Get();
    if (loader == nullptr) {
        co_return;
    }
    co_await loader->LoadAfterFirstLaunch(levelIndex);
    loader = puzzleLoader.Get();
    LevelScreen* game = gameManager.Get();
    if (loader == nullptr || !loader->IsPuzzleLoaded() || loader->PuzzleData() == nullptr ||
        game == nullptr) {
        Log::Error("Failed to load puzzle data for level {0} on {1}", levelIndex, PlatformName());
        co_return;
    }
    game->UpdatePuzzleData(loader->PuzzleData());
    game->SetLevelSelected(true);
    if (ScreenObject* panel = levelSelectPanel.Get()) {
        co_await WaitTween(Runtime::Instance().Tweens().Scale(*panel, 0.0f, 0.3f).SetEase(Ease::InBack));
    }
    if (ScreenObject* puzzleScreen = puzzlePanel.Get()) {
        puzzleScreen->SetActive(true);
    }
    if (ScreenObject* panel = levelSelectPanel.Get(); panel != nullptr && panel->Parent() != nullptr) {
        panel->Parent()->SetActive(false);
    }
}

void LevelSelectManager::CoverClues() {
    if (ScreenObject* cover = TriviaBG.Get()) {
        if (Image* image = cover->GetComponent<Image>()) {
            Runtime::Instance().Tweens().Kill(image);
            image->SetAlpha(1.0f);
        }
    }
}

void LevelSelectManager::UnlockNextLevel(int completedLevel) {
    CoverClues();
    OpenNextLevel(completedLevel);
}

void LevelSelectManager::OpenNextLevel(int completedLevel) {
    if (completedLevel >= highestUnlockedLevel && completedLevel < INT_MAX) {
        int next = completedLevel + 1;
        // A level refused for its content is passed over, or it would end the road.
        PuzzleLoader* loader = puzzleLoader.Get();
        while (loader != nullptr && next < loader->GetMaxPuzzleCount() && loader->IsLevelUnavailable(next)) {
            ++next;
        }
        highestUnlockedLevel = next;
        Prefs().SetInt("HighestUnlockedLevel", highestUnlockedLevel);
        Prefs().Flush();
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            analytics->LevelUnlocked(highestUnlockedLevel);
        }
    }
    UpdateUnlockedLevelText();
    SetupLevelButtons();
}

void LevelSelectManager::SetsStars(int starCount, int levelIndex) {
    ResetStarsActiveStatus();
    StartRoutine(StarsSetEnum(starCount));
    TextLabel* praise = congratsText.Get();
    if (praise != nullptr) {
        praise->Object().Transform().localScale = {0.0f, 0.0f};
    }
    const std::string paidKey = fmt::format("Puzzle_{0}_Completed", levelIndex);
    if (Prefs().GetInt(paidKey, 0) == 1) {
        Log::Info("SetsStars: Level {0} already completed \u2013 NO COINS on replay", levelIndex);
        if (ScreenObject* badge = coinReceiveBG.Get()) {
            badge->SetActive(false);
        }
        return;
    }
    const std::optional<Reward> reward = FirstSolveReward(starCount);
    if (!reward) {
        Prefs().SetInt(paidKey, 1);
        Prefs().Flush();
        return;
    }
    if (praise != nullptr) {
        praise->SetText(reward->praise);
        Runtime::Instance()
            .Tweens()
            .Scale(praise->Object(), 1.0f, 1.0f)
            .SetEase(Ease::InOutBack)
            .SetDelay(1.3f);
    }
    if (CoinManager* wallet = CoinManager::instance.Get()) {
        wallet->AddCoins(reward->coins);
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            analytics->CoinsEarned(reward->coins, fmt::format("LevelReward_{0}Star", starCount),
                                   wallet->CoinAmount);
        }
    }
    if (CrosticGameAnalytics* analytics = CrosticGameAnalytics::Instance.Get()) {
        analytics->TrackCoinsEarned(reward->coins, fmt::format("level : {0}", levelIndex));
    }
    if (TextLabel* caption = coinReceiveText.Get()) {
        caption->SetText("+" + std::to_string(reward->coins));
    }
    // A paid reward shows its badge again after a replay hid it.
    if (ScreenObject* badge = coinReceiveBG.Get()) {
        badge->SetActive(true);
    }
    Prefs().SetInt(paidKey, 1);
    Prefs().Flush();
}

void LevelSelectManager::ShowTimeAndLevel(int currentlvl) {
    TextLabel* time = levelCompleteTxt.Get();
    if (time == nullptr) {
        return;
    }
    time->SetText(SolveTimeCaption(levelCompleteTime));
    if (!(levelCompleteTime > 0.0f)) {
        return;
    }
    if (TextLabel* level = levelNumberTxt.Get()) {
        level->SetText(dailyVerseOpen ? std::u16string(u"بیت روز")
                                      : u"مرحله " + ToUtf16(std::to_string(currentlvl)));
    }
}

void LevelSelectManager::ShowDailyWin(int starCount, int coins) {
    ResetStarsActiveStatus();
    StartRoutine(StarsSetEnum(starCount));
    TextLabel* praise = congratsText.Get();
    if (praise != nullptr) {
        praise->Object().Transform().localScale = {0.0f, 0.0f};
        const std::optional<Reward> words = FirstSolveReward(starCount);
        praise->SetText(words ? words->praise : u"");
    }
    if (TextLabel* caption = coinReceiveText.Get()) {
        caption->SetText("+" + std::to_string(coins));
    }
    if (ScreenObject* badge = coinReceiveBG.Get()) {
        badge->SetActive(coins > 0);
    }
}

void LevelSelectManager::ShowLevelSelectPanel() {
    ResetStarsActiveStatus();
    if (!AreReferencesValid()) {
        return;
    }
    highestUnlockedLevel = Prefs().GetInt("HighestUnlockedLevel", 1);
    ScreenObject& panel = *levelSelectPanel;
    puzzlePanel->SetActive(false);
    Image* backdrop = MapBackdrop();
    TweenManager& tweens = Runtime::Instance().Tweens();
    panel.SetActive(true);
    if (panel.Parent() != nullptr) {
        panel.Parent()->SetActive(true);
    }
    Ref<LevelSelectManager> self(this);
    auto grow = [self] {
        LevelSelectManager* manager = self.Get();
        if (manager == nullptr || !manager->levelSelectPanel) {
            return;
        }
        Runtime::Instance()
            .Tweens()
            .Scale(*manager->levelSelectPanel, 1.0f, 0.5f)
            .SetEase(Ease::OutBack)
            .OnComplete([self] {
                LevelSelectManager* m = self.Get();
                if (m == nullptr) {
                    return;
                }
                if (TextLabel* level = m->levelNumberTxt.Get()) {
                    level->SetText(u"مرحله " + ToUtf16(std::to_string(m->currentLevel)));
                }
                if (ScreenObject* puzzle = m->puzzlePanel.Get()) {
                    puzzle->SetActive(false);
                }
                m->UpdateUnlockedLevelText();
                m->SetupLevelButtons();
                m->ScrollMapToCurrentLevel();
                ReportButton("ShowLevelMap", "Navigation");
            });
    };
    if (backdrop != nullptr) {
        tweens.Kill(backdrop);
        backdrop->SetAlpha(0.0f);
        tweens.Fade(*backdrop, 0.8f, 0.5f).OnComplete(grow);
    } else {
        grow();
    }
}

void LevelSelectManager::BackToMenu() {
    if (dailyVerseOpen) {
        // The verse of the day came from the menu, and goes back there.
        BackToMainMenu();
        return;
    }
    ScreenObject* map = levelSelectPanel.Get();
    ScreenObject* settings = settingsPanel.Get();
    if ((map != nullptr && map->ActiveInHierarchy()) ||
        (settings != nullptr && settings->ActiveInHierarchy())) {
        Runtime::Instance().LoadScene("Menu");
        return;
    }
    if (LevelScreen* game = gameManager.Get()) {
        game->CloseOverlays();
    }
    if (ScreenObject* puzzle = puzzlePanel.Get()) {
        puzzle->SetActive(false);
    }
    ShowLevelSelectPanel();
    ReportButton("BackToLevelMap", "GameScreen");
}

void LevelSelectManager::RefreshLevelSelectUI() {
    if (RenameLevelButtons* rename = renameLvlBtns.Get()) {
        rename->UpdateLevelButtonsScrollRect();
    }
    highestUnlockedLevel = Prefs().GetInt("HighestUnlockedLevel", 1);
    UpdateUnlockedLevelText();
    SetupLevelButtons();
}

void LevelSelectManager::VibrationOnOff() {
    GlobalVibrate = !GlobalVibrate;
    Prefs().SetString("Vibrate", GlobalVibrate ? "true" : "false");
    Prefs().Flush();
    UpdateSettingsUI();
    const std::string value = GlobalVibrate ? "True" : "False";
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
        analytics->TrackSettingsChanged("Vibration", value);
    }
    if (CrosticGameAnalytics* analytics = CrosticGameAnalytics::Instance.Get()) {
        analytics->TrackUIButtonClick("Vibration Status Changed to " + value, -1);
    }
}

void LevelSelectManager::UpdateSettingsUI() {
    updatingUI = true;
    if (Toggle* t = vibToggle.Get()) {
        t->SetIsOnWithoutNotify(GlobalVibrate);
    }
    if (Toggle* t = musicToggle.Get()) {
        t->SetIsOnWithoutNotify(Prefs().GetString("Music", "On") == "On");
    }
    if (Toggle* t = soundToggle.Get()) {
        t->SetIsOnWithoutNotify(Prefs().GetString("Sound", "On") == "On");
    }
    updatingUI = false;
}

void LevelSelectManager::OpenSettingsPanel() {
    ScreenObject* panel = settingsPanel.Get();
    ReportButton("OpenSettings", "Menu", "Settings Panel Opened");
    AudioManager::PlayUiClick();
    UpdateSettingsUI();
    if (panel == nullptr) {
        return;
    }
    TweenManager& tweens = Runtime::Instance().Tweens();
    Image* dim = panel->GetComponent<Image>();
    ScreenObject* dialog = panel->ChildCount() > 0 ? panel->Child(0) : nullptr;
    tweens.Kill(panel);
    if (dim != nullptr) {
        tweens.Kill(dim);
        dim->SetAlpha(0.0f);
    }
    if (dialog != nullptr) {
        tweens.Kill(dialog);
        dialog->Transform().localScale = {0.0f, 0.0f};
    }
    panel->SetActive(true);
    if (dim != nullptr) {
        tweens.Fade(*dim, 0.85f, 0.6f);
    }
    if (dialog != nullptr) {
        tweens.Scale(*dialog, 1.0f, 0.3f).SetEase(Ease::OutBack);
    }
}

void LevelSelectManager::CloseSettingsPanel() {
    ScreenObject* panel = settingsPanel.Get();
    ReportButton("CloseSettings", "SettingsMenu", "Settings Panel Closed");
    AudioManager::PlayUiClick();
    if (panel == nullptr) {
        return;
    }
    TweenManager& tweens = Runtime::Instance().Tweens();
    if (Image* dim = panel->GetComponent<Image>()) {
        tweens.Fade(*dim, 0.0f, 0.5f);
    }
    ScreenObject* dialog = panel->ChildCount() > 0 ? panel->Child(0) : nullptr;
    Ref<ScreenObject> panelRef(panel);
    if (dialog == nullptr) {
        panel->SetActive(false);
        return;
    }
    tweens.Scale(*dialog, 0.0f, 0.3f).SetEase(Ease::InBack).OnComplete([panelRef] {
        if (ScreenObject* p = panelRef.Get()) {
            p->SetActive(false);
        }
    });
}

void LevelSelectManager::StartMenu() {
    for (Ref<ScreenObject>* hidden : {&settingsPanel, &shopPanel, &closeShopBtn, &shopTitle}) {
        if (ScreenObject* o = hidden->Get()) {
            o->SetActive(false);
        }
    }
    shopOpen = false;
    if (ScreenObject* background = gameBG.Get()) {
        Runtime::Instance().Tweens().Scale(*background, 1.5f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    }
    AnimatePlayButton();
    UpdateGameStats();
}

void LevelSelectManager::AnimatePlayButton() {
    if (ScreenObject* button = playBtn.Get()) {
        Runtime::Instance()
            .Tweens()
            .Scale(*button, 1.2f, 1.5f)
            .SetEase(Ease::Linear)
            .SetDelay(1.0f)
            .SetLoops(-1, LoopType::Yoyo)
            // A step moves each edge of the button by under 2 canvas pixels: 20 steps a second
            // still swell smoothly, and each costs a redraw of the button's area.
            .SetStepRate(20.0f);
    }
}

void LevelSelectManager::UpdateGameStats() {
    TextLabel* counter = compWrdsCntr.Get();
    if (counter == nullptr) {
        return;
    }
    const GameStatsManager* stats = GameStatsManager::Instance.Get();
    if (Prefs().HasKey("Stats_WordsCompleted") && stats != nullptr) {
        counter->SetText(std::to_string(stats->WordsCompleted()));
    } else {
        counter->SetText("0");
    }
}

void LevelSelectManager::Play() {
    const bool tutorialDone = Prefs().HasKey("TutorialDone");
    Runtime::Instance().LoadScene(tutorialDone ? "Game" : "Tutorial");
    // The game shows the banner; the tutorial shows no ads.
    if (StandardBanner* ads = tapsellManager.Get()) {
        ads->ShowHideStandardBanner(tutorialDone);
    }
    if (tutorialDone) {
        ReportButton("PlayGame", "MainMenu", "Play Button Pressed From Menu");
    } else {
        ReportButton("StartTutorial", "MainMenu");
    }
}

void LevelSelectManager::BackToMainMenu() {
    Runtime::Instance().LoadScene("Menu");
    ReportButton("BackToMainMenu", "UI", "Back To Menu");
}

void LevelSelectManager::OpenShopPanel() {
    ScreenObject* panel = shopPanel.Get();
    if (panel == nullptr) {
        return;
    }
    shopOpen = !shopOpen;
    AudioManager::PlayUiClick();
    TweenManager& tweens = Runtime::Instance().Tweens();
    Image* dim = panel->GetComponent<Image>();
    ScreenObject* dialog = panel->ChildCount() > 0 ? panel->Child(0) : nullptr;
    tweens.Kill(panel);
    if (dim != nullptr) {
        tweens.Kill(dim);
    }
    if (dialog != nullptr) {
        tweens.Kill(dialog);
    }
    if (shopOpen) {
        ReportButton("OpenShop", "Menu", "Shop Panel Opened");
        if (dim != nullptr) {
            dim->SetAlpha(0.0f);
        }
        if (dialog != nullptr) {
            dialog->Transform().localScale = {0.0f, 0.0f};
        }
        panel->SetActive(true);
        if (dim != nullptr) {
            tweens.Fade(*dim, 1.0f, 0.6f);
        }
        if (dialog != nullptr) {
            tweens.Scale(*dialog, 1.0f, 0.3f).SetEase(Ease::OutBack);
        }
        for (Ref<ScreenObject>* shown : {&closeShopBtn, &shopTitle}) {
            if (ScreenObject* o = shown->Get()) {
                o->SetActive(true);
            }
        }
        return;
    }
    Ref<LevelSelectManager> self(this);
    auto hide = [self] {
        LevelSelectManager* m = self.Get();
        if (m == nullptr) {
            return;
        }
        ScreenObject* p = m->shopPanel.Get();
        if (p != nullptr) {
            if (Image* image = p->GetComponent<Image>()) {
                Runtime::Instance().Tweens().Fade(*image, 0.0f, 0.6f);
            }
        }
        for (Ref<ScreenObject>* hidden : {&m->shopPanel, &m->closeShopBtn, &m->shopTitle}) {
            if (ScreenObject* o = hidden->Get()) {
                o->SetActive(false);
            }
        }
    };
    if (dialog == nullptr) {
        hide();
        return;
    }
    tweens.Scale(*dialog, 0.0f, 0.3f).SetEase(Ease::InBack).OnComplete(hide);
}

void LevelSelectManager::OpenURL(const std::string& url) {
    const char* key = url == "Site" ? "siteUrl" : url == "Telegram" ? "telegramUrl" : nullptr;
    PlatformServices& services = Runtime::Instance().Services();
    if (key == nullptr || services.settings == nullptr) {
        return;
    }
    if (url == "Site") {
        ReportButton("OpenSite", "Menu", "Site Opened");
    } else {
        ReportButton("OpenTelegram", "Menu", "Telegram Opened");
    }
    if (const std::optional<std::string> address = services.settings->Link(key)) {
        services.urls->Open(*address);
    }
}

void LevelSelectManager::ResetStarsActiveStatus() {
    for (Ref<ScreenObject>& star : starsGO) {
        if (ScreenObject* s = star.Get()) {
            s->Transform().localScale = {4.0f, 4.0f};
            s->SetActive(false);
        }
    }
}

Routine LevelSelectManager::StarsSetEnum(int stars) {
    for (int i = 0; i < stars && i < static_cast<int>(starsGO.size()); ++i) {
        co_await WaitSeconds(0.5);
        if (ScreenObject* star = starsGO[static_cast<size_t>(i)].Get()) {
            star->SetActive(true);
            Runtime::Instance().Tweens().Scale(*star, 0.95f, 1.0f).SetEase(Ease::OutBack);
        }
    }
    if (TextLabel* praise = congratsText.Get()) {
        Runtime::Instance()
            .Tweens()
            .Scale(praise->Object(), 1.0f, 1.0f)
            .SetEase(Ease::InOutBack)
            .SetDelay(1.3f);
    }
}

}  // namespace crostic
