#include "scenes/VerseLines.h"

#include <vector>

#include "platform/Image.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == 0x00A0;
}

// One line of a hemistich: the upper or the lower part of the box, less the ornament's band.
TextLabel& Line(ScreenObject& box, const std::string& name, bool upper, float size, FontWeight weight,
                Color color) {
    ScreenObject& line = box.CreateChild(name);
    RectTransform& t = line.Transform();
    t.anchorMin = {0.0f, upper ? 0.5f : 0.0f};
    t.anchorMax = {1.0f, upper ? 1.0f : 0.5f};
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = {0.0f, upper ? 8.0f : -8.0f};
    t.sizeDelta = {0.0f, -16.0f};
    TextLabel& label = Ui::Label(line, u"", size, weight, color);
    label.wrap = false;
    label.autoSize = true;
    label.minSize = size * 0.55f;
    line.SetActive(false);
    return label;
}

}  // namespace

VerseLines& VerseLines::Build(ScreenObject& box, TextLabel& source, float size, FontWeight weight,
                              Color color) {
    VerseLines& verse = box.AddComponent<VerseLines>();
    verse.source = &source;
    verse.first = &Line(box, "Hemistich0", true, size, weight, color);
    verse.second = &Line(box, "Hemistich1", false, size, weight, color);
    // The ornament: a gold lozenge between two short rules, in the middle of the box.
    ScreenObject& ornament = box.CreateChild("Ornament");
    Ui::Center(ornament, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 20.0f});
    for (float x : {-62.0f, 62.0f}) {
        ScreenObject& rule = ornament.CreateChild(x < 0.0f ? "RuleLeft" : "RuleRight");
        Ui::Center(rule, {0.5f, 0.5f}, {x, 0.0f}, {90.0f, 3.0f});
        Ui::Shape(rule, Palette::GOLD.WithAlpha(0.8f), 1.5f).raycastTarget = false;
    }
    ScreenObject& lozenge = ornament.CreateChild("Lozenge");
    Ui::Center(lozenge, {0.5f, 0.5f}, {0.0f, 0.0f}, {14.0f, 14.0f});
    lozenge.Transform().rotation = 45.0f;
    Ui::Shape(lozenge, Palette::GOLD, 0.0f).raycastTarget = false;
    ornament.SetActive(false);
    verse.ornament = &ornament;
    return verse;
}

std::vector<std::u16string> VerseLines::Hemistichs(const std::u16string& text) {
    std::vector<std::u16string> parts;
    std::u16string current;
    auto close = [&] {
        size_t a = 0, b = current.size();
        while (a < b && IsBlank(current[a])) {
            ++a;
        }
        while (b > a && IsBlank(current[b - 1])) {
            --b;
        }
        if (b > a) {
            parts.push_back(current.substr(a, b - a));
        }
        current.clear();
    };
    for (char16_t c : text) {
        if (c == u'/' || c == u'\n') {
            close();
        } else {
            current += c;
        }
    }
    close();
    return parts;
}

void VerseLines::LateUpdate() {
    TextLabel* text = source.Get();
    TextLabel* upper = first.Get();
    TextLabel* lower = second.Get();
    if (text == nullptr || upper == nullptr || lower == nullptr || (applied_ && text->Text() == shown_)) {
        return;
    }
    applied_ = true;
    shown_ = text->Text();
    const std::vector<std::u16string> parts = Hemistichs(shown_);
    const bool verse = parts.size() == 2;
    if (verse) {
        upper->SetText(parts[0]);
        lower->SetText(parts[1]);
    }
    SceneChanges::Set(text->color.a, verse ? 0.0f : 1.0f);
    upper->Object().SetActive(verse);
    lower->Object().SetActive(verse);
    if (ScreenObject* mark = ornament.Get()) {
        mark->SetActive(verse);
    }
}

void VerseLines::RemapReferences(const RefRemap& map) {
    RemapRef(source, map);
    RemapRef(first, map);
    RemapRef(second, map);
    RemapRef(ornament, map);
}

}  // namespace crostic
