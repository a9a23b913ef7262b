#include "scenes/PathCaption.h"

#include <algorithm>

#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"

namespace crostic {

namespace {

// Left-to-right isolate and its end: the path keeps its own order inside the Persian sentence.
constexpr char16_t LTR_ISOLATE = u'\u2066';
constexpr char16_t POP_ISOLATE = u'\u2069';
// A left-to-right mark on each side of a '/' keeps the folders in order where their names are
// Persian, which would otherwise run together right to left.
const std::u16string SLASH = u"\u200E/\u200E";

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Measured as the label lays it out, with a little room for the Latin digits, which the measure
// takes in their Persian widths. A box lower than one line still holds one.
bool Fits(TextLabel& label, const std::u16string& text, float lineHeight) {
    const Vec2 box = label.Object().Transform().sizeDelta;
    const float width = box.x * 0.97f;
    label.SetText(text);
    const Vec2 wants = label.PreferredSize(width);
    return wants.x <= width && wants.y <= std::max(box.y, lineHeight);
}

}  // namespace

std::u16string PathCaption::Sentence(std::u16string_view path, size_t removed) {
    std::u16string shown;
    for (char16_t c : Elided(path, removed)) {
        shown += c == u'/' ? SLASH : std::u16string(1, c);
    }
    const std::u16string island = std::u16string(1, LTR_ISOLATE) + shown + std::u16string(1, POP_ISOLATE);
    // The browser names only the file it hands on: no folder to tell.
    return path.find(u'/') != std::u16string_view::npos ? u"تصویر در " + island + u" ذخیره شد."
                                                        : u"تصویر با نام " + island + u" آماده شد.";
}

std::u16string PathCaption::Elided(std::u16string_view path, size_t removed) {
    if (removed == 0 || path.empty()) {
        return std::u16string(path);
    }
    removed = std::min(removed, path.size());
    // A third of what is kept comes before the cut: the end holds the file's name.
    size_t begin = (path.size() - removed) / 3;
    size_t end = begin + removed;
    // Never between the halves of a character outside the basic plane.
    if (begin > 0 && IsLowSurrogate(path[begin])) {
        --begin;
    }
    if (end < path.size() && IsLowSurrogate(path[end])) {
        ++end;
    }
    return std::u16string(path.substr(0, begin)) + ELLIPSIS + std::u16string(path.substr(end));
}

void PathCaption::Show(TextLabel& label, const std::string& path) {
    const std::u16string whole = ToUtf16(path);
    label.rightToLeft = true;
    label.latinDigits = true;
    label.SetText(u"…");
    const float lineHeight = label.PreferredSize().y;
    // The least cut that fits: a longer cut never makes the text longer.
    size_t low = 0;
    size_t high = whole.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (Fits(label, Sentence(whole, middle), lineHeight)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    label.SetText(Sentence(whole, low));
}

}  // namespace crostic
