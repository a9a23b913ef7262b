#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/LocalDateTime.h"
#include "platform/Ref.h"
#include "progression/CalendarDay.h"

namespace crostic {

class Button;
class DailyStreak;
class ScreenObject;
class TextLabel;

// The menu's way to the verse of the day: an entry under the title that tells the streak or that
// today's verse is solved, and the panel it opens. The panel names today in the Persian calendar,
// shows the last CALENDAR_DAYS days as a small calendar (a solved day gold with a check, today
// ringed), the streak and the reward a win would pay today, and the button that opens the verse
// on the game's board. Once today's verse is solved it shows that verse instead, with the time
// left until the next one; when the content holds no verse it says so. Everything is read again
// when the panel opens and whenever the local date changes.
class DailyVerseCard : public ComponentOf<DailyVerseCard, Behaviour> {
  public:
    static constexpr int CALENDAR_DAYS = 14;

    struct DayCell {
        Ref<ScreenObject> cell;
        Ref<TextLabel> number;
        Ref<TextLabel> weekDay;
        Ref<ScreenObject> mark;
    };

    Ref<TextLabel> entryStatus;
    Ref<ScreenObject> entryMark;
    Ref<ScreenObject> panel;
    Ref<TextLabel> dateText;
    Ref<TextLabel> streakText;
    Ref<TextLabel> rewardText;
    Ref<TextLabel> rewardHint;
    Ref<TextLabel> quoteText;
    Ref<TextLabel> poetText;
    Ref<TextLabel> nextText;
    Ref<ScreenObject> playGroup;
    Ref<ScreenObject> solvedGroup;
    Ref<ScreenObject> emptyGroup;
    std::vector<DayCell> days;  // oldest first, today last

    // Builds the entry on the menu's root and the card on managers; the panel comes later, over
    // every other part of the menu.
    static DailyVerseCard& Build(ScreenObject& root, ScreenObject& managers);
    void BuildPanel(ScreenObject& root);

    // "HH:MM:SS" in Persian digits until the local midnight after `now`.
    static std::u16string TimeToMidnight(const LocalDateTime& now);

    void Open();
    void Close();
    // Opens the game scene on today's verse.
    void Play();
    void Refresh();

    void Start() override;
    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }

  private:
    void ShowCalendar(const DailyStreak& streak, CalendarDay today);

    std::optional<bool> hasVerse_;
    std::string shownDay_;
    int shownSecond_ = -1;
};

}  // namespace crostic
