#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/EventService.h"
#include "platform/Ref.h"

namespace crostic {

// Reports progression, economy and design events to the game-analytics service, and this run's
// totals (levels completed, hints, errors, highest level, active puzzle time) once at its end.
// One object for the whole run: the first one created becomes Instance and survives scene loads,
// a later one destroys itself. With `enableAnalytics` off its service is never started, so
// nothing it would send is recorded, while its run state still follows the game. The runtime
// ends without destroying objects, so the run summary goes out when the app quits (or when the
// object is destroyed first), once.
class CrosticGameAnalytics : public ComponentOf<CrosticGameAnalytics, Behaviour> {
  public:
    static inline Ref<CrosticGameAnalytics> Instance;

    bool enableAnalytics = true;

    void TrackPuzzleStart(int level);
    void TrackPuzzleComplete(int stars, float completionTimeSec, int errors, int hints);
    void TrackLevelUnlocked(int level);
    void TrackCoinsEarned(int amount, const std::string& source);
    void TrackCoinsSpent(int amount, const std::string& reason);
    void TrackHintUsed(const std::string& hintType, int cost, int level);
    void TrackHintUsed();
    void TrackError();
    void TrackAdWatched(const std::string& reward);
    void TrackUIButtonClick(const std::string& buttonName, int level);
    // The highest level already reported as unlocked (stored, shared with the event reporter).
    int HighestLevelUnlocked() const;

    int SessionId() const { return sessionId; }
    int SessionMaxLevel() const { return sessionMaxLevel; }
    int SessionLevelsCompleted() const { return sessionLevelsCompleted; }
    int SessionTotalHints() const { return sessionTotalHints; }
    int SessionTotalErrors() const { return sessionTotalErrors; }
    float ActivePlayTime() const { return activePlayTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    bool ReportsItsWrites() const override { return true; }
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    EventService& Service() const;
    void Design(const std::string& eventId, const EventFields& fields = {});
    void DesignValue(const std::string& eventId, float value);
    void SendSessionEnd();

    int sessionId = 0;
    int64_t sessionStartTime = 0;  // ms since 1970, UTC
    float activePlayTime = 0.0f;
    bool isAppFocused = true;
    int currentLevel = -1;
    double puzzleStartTime = 0.0;
    bool puzzleActive = false;
    int sessionMaxLevel = 0;
    int sessionLevelsCompleted = 0;
    int sessionTotalHints = 0;
    int sessionTotalErrors = 0;
    bool started = false;
    bool summarySent = false;
};

}  // namespace crostic
