#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Behaviour.h"
#include "platform/EventService.h"
#include "platform/Ref.h"

namespace crostic {

// Sends named events with typed parameters to the analytics-services backend, keeps this run's
// summary (sent once at its end), detects the first launch and keeps the day's coins earned and
// spent in the preference store. One object for the whole run: the first one created becomes
// Instance and survives scene loads, a later one destroys itself. Its service starts
// synchronously when the object is created, so every event of the run is recorded; a service
// that cannot start is logged once and the run records nothing. With `enableAnalytics` off
// nothing is recorded, while the daily totals still grow. The runtime ends without destroying
// objects, so the run summary goes out when the app quits (or when the object is destroyed
// first), once, followed by a flush.
class CrosticEventAnalytics : public ComponentOf<CrosticEventAnalytics, Behaviour> {
  public:
    static inline Ref<CrosticEventAnalytics> Instance;
    // The game screen's current puzzle index, or 0 when there is no game screen; set by whoever
    // knows the game screen. Unset reads 0.
    static inline std::function<int()> gameScreenLevel;

    bool enableAnalytics = true;

    // The level coins, buttons, ads and purchases carry: 0 in the menu or without a game screen,
    // otherwise the game screen's current puzzle index.
    static int SceneLevel();

    void Record(const std::string& eventName, const EventFields& data);

    void TrackPerformance(float loadTime, float memoryUsageMB);
    void TrackSettingsChanged(const std::string& settingName, const std::string& value);
    void PuzzleStarted(int level, const std::string& category);
    void FirstLetterPlaced(float timeFromStart, bool isCorrect);
    void PuzzleCompleted(int stars, float seconds, int errorCount, int hintCount, int triviaSolved,
                         const std::string& category, int level);
    void PuzzleAbandoned(float timeSpent, int errors, int progressPercent, int level);
    void FocusModeDetected(float idleDuration, int level);
    // Letters are UTF-16 code units, as the game holds them.
    void PlayerError(char16_t wrongChar, char16_t correctChar, int position, int level);
    void TriviaAttempted(int clueIndex, float timeFromStart, int level);
    void TriviaAnswered(int clueIndex, float timeToSolve, bool withHint, int errors, int level);
    void TriviaError(int clueIndex, int level);
    void CoinsEarned(int amount, const std::string& source, int currentBalance);
    void CoinsSpent(int amount, const std::string& itemType, const std::string& itemId, int currentBalance);
    void AdWatched(const std::string& placement, const std::string& rewardType, int amount, int level);
    void IAPPurchased(const std::string& productId, float price, int coinsReceived, int level);
    void LevelUnlocked(int level);
    void UIButtonClicked(const std::string& buttonName, const std::string& screen = "");

    bool IsInitialised() const { return initialised; }
    const std::string& SessionId() const { return sessionId; }
    int CurrentLevel() const { return currentLevel; }
    bool PuzzleActive() const { return puzzleActive; }
    const std::string& CurrentCategory() const { return currentCategory; }
    int CompletedLevels() const { return completedLevels; }
    int HintsUsed() const { return hintsUsed; }
    int ErrorsMade() const { return errorsMade; }
    float ActivePlayTime() const { return activePlayTime; }

    void Awake() override;
    void Update() override;
    bool ReportsItsWrites() const override { return true; }
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void StartRun();
    void SendSessionEnd();
    int LevelOrCurrent(int level);
    void AddToDaily(const char* key, int amount);

    float activePlayTime = 0.0f;
    bool isFocused = true;
    int64_t sessionStartUtc = 0;  // ms since 1970
    std::string sessionId;
    int currentLevel = -1;
    bool puzzleActive = false;
    std::string currentCategory = "Unknown";
    int completedLevels = 0;
    int hintsUsed = 0;
    int errorsMade = 0;
    // Exponential average of the real frame time, for the frame rate of performance reports.
    double smoothedFrameTime = 0.0;
    bool initialised = false;
    bool summarySent = false;
};

}  // namespace crostic
