#include "scenes/SolveTimeChart.h"

#include <algorithm>
#include <string>

#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/TimeText.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

constexpr float PLOT_X = 40.0f;
constexpr float PLOT_Y = 130.0f;
constexpr float PLOT_WIDTH = 800.0f;
constexpr float PLOT_HEIGHT = 380.0f;
constexpr float SLOT = PLOT_WIDTH / SolveHistory::LIMIT;
constexpr float BAR_WIDTH = 18.0f;
constexpr float LOWEST_BAR = 8.0f;

// Places an object of the plot by its bottom edge, height above the plot's floor.
void Stand(ScreenObject& object, float x, float width, float height) {
    RectTransform& t = object.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.0f, 0.0f};
    t.anchoredPosition = {x, 0.0f};
    t.sizeDelta = {width, height};
}

}  // namespace

SolveTimeChart& SolveTimeChart::Build(ScreenObject& parent, float x, float y) {
    ScreenObject& box = Ui::Box(parent, "Chart", x, y, WIDTH, HEIGHT);
    Ui::Shape(box, Palette::CREAM_SHADE, 24.0f).raycastTarget = false;
    SolveTimeChart& chart = box.AddComponent<SolveTimeChart>();
    Dialogs::Caption(box, "Title", 20, 20, WIDTH - 40.0f, 60, u"زمان حل در ۳۰ مرحلهٔ آخر", 38.0f,
                     FontWeight::Bold, Palette::INK);

    ScreenObject& plot = Ui::Box(box, "Plot", PLOT_X, PLOT_Y, PLOT_WIDTH, PLOT_HEIGHT);
    ScreenObject& floor = Ui::Box(plot, "Floor", 0, PLOT_HEIGHT, PLOT_WIDTH, 3);
    Ui::Shape(floor, Palette::INK.WithAlpha(0.25f), 0.0f).raycastTarget = false;
    for (int i = 0; i < SolveHistory::LIMIT; ++i) {
        ScreenObject& bar = plot.CreateChild("Bar_" + std::to_string(i));
        Ui::Shape(bar, Palette::TURQUOISE, BAR_WIDTH * 0.5f).raycastTarget = false;
        bar.SetActive(false);
        chart.bars_.push_back(&bar);
    }
    ScreenObject& median = plot.CreateChild("Median");
    Ui::Shape(median, Palette::GOLD_DEEP, 2.0f).raycastTarget = false;
    chart.median_ = &median;
    chart.plot_ = &plot;
    chart.longestText_ =
        &Dialogs::Caption(box, "Longest", 20, 86, 300, 40, u"", 28.0f, FontWeight::Medium, Palette::INK_SOFT);
    chart.longestText_->align = HorizontalAlign::Left;
    chart.medianText_ =
        &Dialogs::Caption(box, "MedianCaption", 20, PLOT_Y + PLOT_HEIGHT + 30.0f, WIDTH - 40.0f, 60, u"",
                          36.0f, FontWeight::SemiBold, Palette::GOLD_DEEP);

    ScreenObject& empty = Ui::Box(box, "Empty", 40, 110, WIDTH - 80.0f, 460);
    Ui::Icon(Ui::Box(empty, "Icon", (WIDTH - 80.0f) * 0.5f - 70.0f, 40, 140, 140), "chart",
             Palette::TURQUOISE.WithAlpha(0.6f));
    TextLabel& note = Ui::Label(
        Ui::Box(empty, "Text", 20, 220, WIDTH - 120.0f, 160),
        u"هنوز مرحله‌ای حل نکرده‌ای. با اولین معمایی که حل کنی، "
        u"زمان‌هایت اینجا نقش می‌بندند.",
        38.0f, FontWeight::Medium, Palette::INK_SOFT);
    note.wrap = true;
    empty.SetActive(false);
    chart.empty_ = &empty;
    return chart;
}

void SolveTimeChart::Show(const std::vector<SolveHistory::Solve>& solves) {
    const bool none = solves.empty();
    for (Ref<ScreenObject>* part : {&empty_, &plot_, &median_}) {
        if (ScreenObject* o = part->Get()) {
            o->SetActive(part == &empty_ ? none : !none);
        }
    }
    if (TextLabel* text = medianText_.Get()) {
        text->Object().SetActive(!none);
    }
    if (TextLabel* text = longestText_.Get()) {
        text->Object().SetActive(!none);
    }
    if (none) {
        return;
    }
    int longest = 1;
    for (const SolveHistory::Solve& solve : solves) {
        longest = std::max(longest, solve.seconds);
    }
    const auto heightOf = [longest](double seconds) {
        return std::max(LOWEST_BAR, static_cast<float>(PLOT_HEIGHT * seconds / longest));
    };
    const size_t count = std::min(solves.size(), bars_.size());
    const size_t first = solves.size() - count;
    for (size_t i = 0; i < bars_.size(); ++i) {
        ScreenObject* bar = bars_[i].Get();
        if (bar == nullptr) {
            continue;
        }
        bar->SetActive(i < count);
        if (i >= count) {
            continue;
        }
        // The oldest stands at the right edge, the newest furthest left.
        const float x = PLOT_WIDTH - SLOT * static_cast<float>(i + 1) + (SLOT - BAR_WIDTH) * 0.5f;
        Stand(*bar, x, BAR_WIDTH, heightOf(solves[first + i].seconds));
        if (Image* image = bar->GetComponent<Image>()) {
            image->color = i + 1 == count ? Palette::GOLD : Palette::TURQUOISE;
        }
    }
    const double median = SolveHistory::Median(solves);
    if (ScreenObject* line = median_.Get()) {
        Stand(*line, 0.0f, PLOT_WIDTH, 4.0f);
        line->Transform().anchoredPosition.y = heightOf(median) - 2.0f;
    }
    if (TextLabel* text = medianText_.Get()) {
        text->SetText(u"میانهٔ زمان‌هایت: " + TimeText::MinutesSeconds(median));
    }
    if (TextLabel* text = longestText_.Get()) {
        text->SetText(u"بلندترین: " + TimeText::MinutesSeconds(longest));
    }
}

}  // namespace crostic
