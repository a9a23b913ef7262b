#pragma once

#include <cstdint>

namespace crostic {

// The weights the game's typeface ships in; a family lacking one uses its nearest weight.
enum class FontWeight : std::uint8_t { Regular, Medium, SemiBold, Bold, ExtraBold, Black };

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

// How a label sets its text. Sizes are pixels on the canvas; with autoSize the label takes the
// largest whole size in [minSize, maxSize] at which the text fits its box (size is then unused).
struct TextStyle {
    FontWeight weight = FontWeight::Regular;
    int size = 36;
    bool rightToLeft = true;
    HorizontalAlign align = HorizontalAlign::Right;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;  // factor on the font's natural line height
    bool autoSize = false;
    int minSize = 10;
    int maxSize = 72;
    // Digits 0-9 drawn as Latin digits: for text shown as it is, such as a file path. Otherwise
    // the game's face draws them in their Persian forms.
    bool latinDigits = false;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace crostic
