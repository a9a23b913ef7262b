#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace crostic {

// Lifetime statistics: words completed, total play time and lost games, kept in the preference
// store. Play time counts only time with the app running and not paused, each second once: the
// running session's whole seconds are banked (and flushed) at every pause, at quit and when the
// scene changes; the fraction left at a pause carries over to the resumed session, and a quit
// right after a pause banks nothing again. Time paused or closed is never counted, so the stored
// banking mark "Stats_SessionStart" is only cleared.
class GameStatsManager : public ComponentOf<GameStatsManager, Behaviour> {
  public:
    static inline Ref<GameStatsManager> Instance;

    Event<int> OnWordsCompletedChanged;
    Event<int64_t> OnTotalPlayTimeChanged;
    Event<int> OnTotalLossesChanged;

    int WordsCompleted() const { return wordsCompleted; }
    int TotalLosses() const { return totalLosses; }
    int64_t TotalPlayTimeSeconds() const;
    std::string TotalPlayTimeFormatted() const;
    static std::string FormatPlayTime(int64_t seconds);

    void AddWordCompleted();
    void AddLoss();
    void LoadStats();
    void SaveStats();
    void StartSession();
    void SaveSessionTime();
    void ResetAllStats();

    void Awake() override;
    void Update() override;
    bool ReportsItsWrites() const override { return true; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    int64_t SessionSeconds() const;
    static double Now();

    int wordsCompleted = 0;
    int64_t totalPlayTime = 0;
    int totalLosses = 0;
    double sessionStartTime = 0.0;
    bool sessionRunning = false;
    // Less than a second played before the last pause, counted again once the app resumes.
    double carriedFraction = 0.0;
};

}  // namespace crostic
