#include "scenes/CacheBuildProgress.h"

#include <algorithm>
#include <cmath>

#include "content/PuzzleLoader.h"
#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

constexpr float BAR_WIDTH = 640.0f;

std::u16string PersianDigits(int n) {
    std::u16string digits = ToUtf16(std::to_string(n));
    for (char16_t& d : digits) {
        d = static_cast<char16_t>(u'۰' + (d - u'0'));
    }
    return digits;
}

}  // namespace

CacheBuildProgress& CacheBuildProgress::Build(ScreenObject& parent, PuzzleLoader& loader) {
    ScreenObject& holder = Ui::Fill(parent, "CacheBuildProgress");
    CacheBuildProgress& progress = holder.AddComponent<CacheBuildProgress>();
    ScreenObject& card = Ui::Box(holder, "Card", 160, 820, 760, 240);
    Ui::Shape(card, Palette::CREAM, 32.0f, 18.0f);
    TextLabel& caption =
        Ui::Label(Ui::Box(card, "Caption", 40, 30, 680, 90), u"", 40.0f, FontWeight::Bold, Palette::INK);
    ScreenObject& track = Ui::Box(card, "Track", 60, 150, BAR_WIDTH, 36);
    Ui::Shape(track, Palette::CREAM_EDGE, 18.0f);
    ScreenObject& fill = Ui::Box(track, "Fill", 0, 0, 0, 36);
    Ui::Shape(fill, Palette::TURQUOISE, 18.0f);
    card.SetActive(false);
    progress.loader = Ref<PuzzleLoader>(&loader);
    progress.card = Ref<ScreenObject>(&card);
    progress.fill = Ref<ScreenObject>(&fill);
    progress.caption = Ref<TextLabel>(&caption);
    return progress;
}

void CacheBuildProgress::LateUpdate() {
    PuzzleLoader* building = loader.Get();
    const std::optional<float> done = building != nullptr ? building->BuildProgress() : std::nullopt;
    if (ScreenObject* shown = card.Get()) {
        shown->SetActive(done.has_value());
    }
    if (!done) {
        shownPercent_ = -1;
        return;
    }
    const int percent = static_cast<int>(std::lround(std::clamp(*done, 0.0f, 1.0f) * 100.0f));
    if (percent == shownPercent_) {
        return;
    }
    shownPercent_ = percent;
    if (ScreenObject* bar = fill.Get()) {
        // The bar fills from the right, as Persian reads.
        RectTransform& t = bar->Transform();
        const float width = BAR_WIDTH * static_cast<float>(percent) / 100.0f;
        t.sizeDelta.x = width;
        t.anchoredPosition.x = BAR_WIDTH - width * 0.5f;
    }
    if (TextLabel* text = caption.Get()) {
        text->SetText(u"آماده‌سازی مرحله‌ها… ٪" + PersianDigits(percent));
    }
}

}  // namespace crostic
