#include "scenes/DailyVerseCard.h"

#include <fmt/format.h>

#include "monetization/PersianNumber.h"
#include "platform/BackKeyTaker.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "progression/AudioManager.h"
#include "progression/DailyStreak.h"
#include "progression/DailyVerse.h"
#include "progression/PersianDate.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"
#include "scenes/VerseLines.h"

namespace crostic {

namespace {

constexpr float CELL_W = 104.0f;
constexpr float CELL_H = 128.0f;
constexpr float CELL_GAP = 14.0f;
constexpr float CARD_W = 960.0f;
constexpr int WEEK = 7;
// The first letters of the weekdays, Saturday first.
constexpr const char16_t* WEEKDAY_LETTERS[WEEK] = {u"ش", u"ی", u"د", u"س", u"چ", u"پ", u"ج"};

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

LocalDateTime LocalNow() {
    return Runtime::Instance().Services().localClock->Now();
}

// The digits of a text in Persian shapes, nothing grouped: years and clock times.
std::u16string PersianDigits(const std::string& text) {
    std::u16string persian;
    for (const char c : text) {
        persian += c >= '0' && c <= '9' ? static_cast<char16_t>(u'۰' + (c - '0')) : static_cast<char16_t>(c);
    }
    return persian;
}

std::u16string DaysCaption(int streak) {
    return PersianNumber(streak) + u" روز پیاپی";
}

// «پنج‌شنبه ۳ دی ۱۴۰۵»; the Gregorian date where the Persian one is out of reach.
std::u16string DateCaption(CalendarDay today) {
    const std::optional<PersianDate> date = PersianDate::Of(today);
    if (!date) {
        return ToUtf16(today.ToIso());
    }
    return std::u16string(PersianDate::WeekDayName(today.WeekDay())) + u" " + PersianNumber(date->day) +
           u" " + std::u16string(PersianDate::MonthName(date->month)) + u" " +
           PersianDigits(std::to_string(date->year));
}

void ListenTo(Button& button, Ref<DailyVerseCard> card, void (DailyVerseCard::*action)()) {
    button.onClick.AddListener([card, action] {
        if (DailyVerseCard* c = card.Get()) {
            (c->*action)();
        }
    });
}

// The entry between the title and the play button: the feather, the name and a line of state.
// It keeps clear of the shop's buy buttons, which the shop's sheet lays over this part of the menu.
void BuildEntry(ScreenObject& root, DailyVerseCard& card) {
    ScreenObject& entry = Ui::Box(root, "DailyVerseButton", 270, 800, 540, 100);
    Image& back = Ui::Shape(entry, Palette::GLASS_DARK, 50.0f);
    back.outlineWidth = 3.0f;
    back.outlineColor = Palette::GOLD.WithAlpha(0.6f);
    ListenTo(entry.AddComponent<Button>(), Ref<DailyVerseCard>(&card), &DailyVerseCard::Open);
    ScreenObject& disc = Ui::Box(entry, "Disc", 446, 12, 76, 76);
    Image& discImage = Ui::Shape(disc, Palette::GOLD_LIGHT, 38.0f);
    discImage.shape = ImageShape::Ellipse;
    discImage.raycastTarget = false;
    Ui::Icon(Ui::Box(disc, "Icon", 16, 16, 44, 44), "feather", Palette::INK);
    Dialogs::Caption(entry, "Title", 110, 4, 320, 54, u"بیت روز", 40.0f, FontWeight::Bold,
                     Palette::GOLD_LIGHT);
    card.entryStatus = &Dialogs::Caption(entry, "Status", 90, 54, 340, 40, u"", 28.0f, FontWeight::Medium,
                                         Palette::WHITE.WithAlpha(0.88f));
    ScreenObject& mark = Ui::Box(entry, "Solved", 26, 22, 56, 56);
    Image& markDisc = Ui::Shape(mark, Palette::CORRECT, 28.0f);
    markDisc.shape = ImageShape::Ellipse;
    markDisc.raycastTarget = false;
    Ui::Icon(Ui::Box(mark, "Icon", 12, 12, 32, 32), "check", Palette::WHITE);
    card.entryMark = &mark;
}

// Two weeks in two rows, read from the right as Persian is: the oldest day at the top right,
// today at the bottom left.
void BuildCalendar(ScreenObject& dialog, DailyVerseCard& card) {
    const float rowWidth = WEEK * CELL_W + (WEEK - 1) * CELL_GAP;
    ScreenObject& calendar =
        Ui::Box(dialog, "Calendar", (CARD_W - rowWidth) * 0.5f, 272, rowWidth, 2 * CELL_H + CELL_GAP);
    for (int i = 0; i < DailyVerseCard::CALENDAR_DAYS; ++i) {
        const int row = i / WEEK;
        const int column = i % WEEK;
        const float x = rowWidth - (column + 1) * CELL_W - column * CELL_GAP;
        ScreenObject& cell =
            Ui::Box(calendar, "Day" + std::to_string(i), x, row * (CELL_H + CELL_GAP), CELL_W, CELL_H);
        Ui::Shape(cell, Palette::CREAM_EDGE.WithAlpha(0.35f), 22.0f).raycastTarget = false;
        DailyVerseCard::DayCell day;
        day.cell = &cell;
        day.weekDay = &Dialogs::Caption(cell, "WeekDay", 0, 6, CELL_W, 40, u"", 26.0f, FontWeight::Medium,
                                        Palette::INK_SOFT);
        day.number =
            &Dialogs::Caption(cell, "Number", 0, 42, CELL_W, 50, u"", 38.0f, FontWeight::Bold, Palette::INK);
        ScreenObject& mark = Ui::Box(cell, "Mark", 34, 92, 36, 30);
        Ui::Icon(mark, "check", Palette::CORRECT_DEEP);
        day.mark = &mark;
        card.days.push_back(day);
    }
}

void BuildDialog(ScreenObject& root, DailyVerseCard& card) {
    ScreenObject& panel = Dialogs::DimPanel(root, "DailyVersePanel", 0.8f);
    ScreenObject& dialog = Dialogs::Card(panel, "Dialog", 60, 330, CARD_W, 1130);
    ScreenObject& badge = Ui::Box(dialog, "Badge", 410, -70, 140, 140);
    Image& disc = Ui::Shape(badge, Palette::GOLD_LIGHT, 70.0f, 12.0f);
    disc.shape = ImageShape::Ellipse;
    disc.outlineWidth = 5.0f;
    disc.outlineColor = Palette::CREAM;
    Ui::Icon(Ui::Box(badge, "Icon", 32, 30, 76, 76), "feather", Palette::INK);
    Dialogs::Caption(dialog, "Title", 40, 96, 880, 90, u"بیت روز", 62.0f, FontWeight::Bold, Palette::INK);
    card.dateText = &Dialogs::Caption(dialog, "Date", 40, 184, 880, 60, u"", 36.0f, FontWeight::Medium,
                                      Palette::INK_SOFT);
    BuildCalendar(dialog, card);
    card.streakText = &Dialogs::Caption(dialog, "Streak", 40, 560, 880, 70, u"", 44.0f, FontWeight::ExtraBold,
                                        Palette::GOLD_DEEP);

    ScreenObject& play = Ui::Box(dialog, "Play", 0, 650, CARD_W, 440);
    ScreenObject& reward = Ui::Box(play, "Reward", 230, 20, 500, 130);
    Ui::Shape(reward, Palette::CREAM_SHADE, 36.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(reward, "Icon", 360, 20, 90, 90), "coin");
    card.rewardText =
        &Dialogs::Caption(reward, "Text", 30, 0, 320, 130, u"", 50.0f, FontWeight::ExtraBold, Palette::INK);
    card.rewardHint =
        &Dialogs::Caption(play, "Hint", 40, 168, 880, 50, u"", 32.0f, FontWeight::Medium, Palette::INK_SOFT);
    Button& start = Ui::Pill(play, "PlayButton", 210, 256, 540, 116, u"حل بیت امروز",
                             Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    ListenTo(start, Ref<DailyVerseCard>(&card), &DailyVerseCard::Play);
    card.playGroup = &play;

    ScreenObject& solved = Ui::Box(dialog, "Solved", 0, 650, CARD_W, 440);
    Dialogs::Caption(solved, "Caption", 40, 0, 880, 54, u"بیت امروز را حل کردی!", 38.0f, FontWeight::Bold,
                     Palette::CORRECT_DEEP);
    ScreenObject& verse = Ui::Box(solved, "Verse", 40, 64, 880, 190);
    TextLabel& quote = Ui::TextIn(verse, "Text", u"", 40.0f, FontWeight::SemiBold, Palette::INK);
    VerseLines::Build(verse, quote, 40.0f, FontWeight::SemiBold, Palette::INK);
    card.quoteText = &quote;
    card.poetText = &Dialogs::Caption(solved, "Poet", 40, 262, 880, 50, u"", 32.0f, FontWeight::Medium,
                                      Palette::GOLD_DEEP);
    card.nextText = &Dialogs::Caption(solved, "Next", 40, 340, 880, 60, u"", 36.0f, FontWeight::SemiBold,
                                      Palette::INK_SOFT);
    card.solvedGroup = &solved;

    ScreenObject& empty = Ui::Box(dialog, "Empty", 0, 650, CARD_W, 440);
    Ui::Label(Ui::Box(empty, "Text", 80, 60, 800, 200), u"امروز بیتی برای حل نیست؛ فردا سر بزن!", 40.0f,
              FontWeight::SemiBold, Palette::INK_SOFT);
    card.emptyGroup = &empty;

    ListenTo(Dialogs::CornerClose(dialog, -36, -36), Ref<DailyVerseCard>(&card), &DailyVerseCard::Close);
    BackKeyTaker::AddTo(panel, [ref = Ref<DailyVerseCard>(&card)] {
        if (DailyVerseCard* c = ref.Get()) {
            c->Close();
        }
    });
    card.panel = &panel;
}

}  // namespace

DailyVerseCard& DailyVerseCard::Build(ScreenObject& root, ScreenObject& managers) {
    DailyVerseCard& card = managers.CreateChild("DailyVerseCard").AddComponent<DailyVerseCard>();
    BuildEntry(root, card);
    return card;
}

void DailyVerseCard::BuildPanel(ScreenObject& root) {
    BuildDialog(root, *this);
}

std::u16string DailyVerseCard::TimeToMidnight(const LocalDateTime& now) {
    const int left = 24 * 3600 - (now.hour * 3600 + now.minute * 60 + now.second);
    return PersianDigits(fmt::format("{0:02}:{1:02}:{2:02}", left / 3600, left / 60 % 60, left % 60));
}

void DailyVerseCard::Start() {
    if (ScreenObject* p = panel.Get()) {
        p->SetActive(false);
    }
    Refresh();
}

void DailyVerseCard::LateUpdate() {
    const LocalDateTime now = LocalNow();
    if (now.second == shownSecond_) {
        return;
    }
    shownSecond_ = now.second;
    if (CalendarDay::Of(now).ToIso() != shownDay_) {
        Refresh();
    } else if (TextLabel* next = nextText.Get()) {
        next->SetText(u"بیت بعدی تا " + TimeToMidnight(now) + u" دیگر");
    }
}

void DailyVerseCard::Open() {
    AudioManager::PlayUiClick();
    hasVerse_ = !DailyVerse::ShippedVerseLevels("Main").empty();
    Refresh();
    ScreenObject* p = panel.Get();
    if (p == nullptr) {
        return;
    }
    // The dialog pops, not the panel, whose own scale fits it to a wide window.
    ScreenObject* dialog = p->ChildCount() > 0 ? p->Child(0) : p;
    TweenManager& tweens = Runtime::Instance().Tweens();
    tweens.Kill(dialog);
    dialog->Transform().localScale = {0.0f, 0.0f};
    p->SetActive(true);
    tweens.Scale(*dialog, 1.0f, 0.4f).SetEase(Ease::OutBack);
}

void DailyVerseCard::Close() {
    AudioManager::PlayUiClick();
    if (ScreenObject* p = panel.Get()) {
        p->SetActive(false);
    }
}

void DailyVerseCard::Play() {
    AudioManager::PlayUiClick();
    DailyVerse::requested = true;
    Runtime::Instance().LoadScene("Game");
}

void DailyVerseCard::ShowCalendar(const DailyStreak& streak, CalendarDay today) {
    for (size_t i = 0; i < days.size(); ++i) {
        const CalendarDay day = today.Plus(static_cast<int64_t>(i) - static_cast<int64_t>(days.size() - 1));
        const DayCell& cell = days[i];
        const bool solved = streak.SolvedOn(day);
        const bool isToday = day == today;
        const std::optional<PersianDate> date = PersianDate::Of(day);
        if (TextLabel* number = cell.number.Get()) {
            number->SetText(date ? PersianNumber(date->day) : PersianNumber(day.Day()));
            number->color = solved ? Palette::INK : Palette::INK_SOFT;
        }
        if (TextLabel* weekDay = cell.weekDay.Get()) {
            weekDay->SetText(WEEKDAY_LETTERS[day.WeekDay()]);
        }
        if (ScreenObject* mark = cell.mark.Get()) {
            mark->SetActive(solved);
        }
        if (Image* back = cell.cell ? cell.cell->GetComponent<Image>() : nullptr) {
            back->color = solved ? Palette::GOLD_LIGHT : Palette::CREAM_EDGE.WithAlpha(0.35f);
            back->outlineWidth = isToday ? 5.0f : 0.0f;
            back->outlineColor = Palette::TURQUOISE;
        }
    }
}

void DailyVerseCard::Refresh() {
    const LocalDateTime now = LocalNow();
    const CalendarDay today = CalendarDay::Of(now);
    shownDay_ = today.ToIso();
    shownSecond_ = now.second;
    const DailyStreak streak(Prefs());
    const int run = streak.Current(today);
    const bool solvedToday = streak.SolvedOn(today);
    if (TextLabel* status = entryStatus.Get()) {
        status->SetText(solvedToday ? u"امروز حل شد؛ " + DaysCaption(run)
                        : run > 0   ? DaysCaption(run) + u"؛ امروز را از دست نده"
                                    : std::u16string(u"یک بیت تازه هر روز"));
    }
    if (ScreenObject* mark = entryMark.Get()) {
        mark->SetActive(solvedToday);
    }
    if (TextLabel* date = dateText.Get()) {
        date->SetText(DateCaption(today));
    }
    if (TextLabel* text = streakText.Get()) {
        text->SetText(run > 0 ? DaysCaption(run) : std::u16string(u"از امروز رشتهٔ روزهایت را بساز"));
    }
    ShowCalendar(streak, today);
    const bool empty = !solvedToday && hasVerse_.has_value() && !*hasVerse_;
    if (ScreenObject* group = playGroup.Get()) {
        group->SetActive(!solvedToday && !empty);
    }
    if (ScreenObject* group = solvedGroup.Get()) {
        group->SetActive(solvedToday);
    }
    if (ScreenObject* group = emptyGroup.Get()) {
        group->SetActive(empty);
    }
    const DailyVerse::RewardSettings settings =
        DailyVerse::RewardSettings::From(Runtime::Instance().Services().settings);
    if (TextLabel* reward = rewardText.Get()) {
        // What a win today pays: the run goes on from yesterday, or starts.
        const int coming = run > 0 && run < INT32_MAX ? run + 1 : 1;
        reward->SetText(PersianNumber(DailyVerse::Reward(coming, settings)) + u" سکه");
    }
    if (TextLabel* hint = rewardHint.Get()) {
        hint->SetText(u"هر روز پیاپی " + PersianNumber(settings.streakCoins) + u" سکه بیشتر، تا " +
                      PersianNumber(settings.maxCoins) + u" سکه");
    }
    if (TextLabel* quote = quoteText.Get()) {
        quote->SetText(Prefs().GetString(DailyVerse::QUOTE_KEY, ""));
    }
    if (TextLabel* poet = poetText.Get()) {
        poet->SetText(Prefs().GetString(DailyVerse::POET_KEY, ""));
    }
    if (TextLabel* next = nextText.Get()) {
        next->SetText(u"بیت بعدی تا " + TimeToMidnight(now) + u" دیگر");
    }
}

}  // namespace crostic
