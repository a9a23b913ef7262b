#pragma once

#include <string>

#include "platform/FontWeight.h"
#include "platform/Graphic.h"
#include "platform/Vec2.h"

namespace crostic {

class ScreenObject;

// A text label laid out by the game's text layer: right to left by default, wrapped at spaces
// (never at a zero-width non-joiner), aligned in its rect, optionally shrunk to fit between
// minSize and fontSize.
class TextLabel : public ComponentOf<TextLabel, Graphic> {
  public:
    TextLabel() { raycastTarget = false; }

    // Adds a label with its text, size, weight and colour to an object: how every screen makes one.
    static TextLabel& AddTo(ScreenObject& object, const std::u16string& text, float size, FontWeight weight,
                            Color color);

    const std::u16string& Text() const { return text_; }
    void SetText(const std::u16string& text);
    void SetText(const std::string& utf8);

    float fontSize = 36.0f;
    FontWeight weight = FontWeight::Regular;
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool rightToLeft = true;
    bool wrap = true;
    bool autoSize = false;
    float minSize = 18.0f;
    float lineSpacing = 1.0f;
    // Digits 0-9 as Latin digits, for text shown as it is (a file path); Persian forms otherwise.
    bool latinDigits = false;

    // The size the text wants: its natural width (capped by maxWidth when wrapping) and height.
    Vec2 PreferredSize(float maxWidth = 1e9f) const;

  private:
    std::u16string text_;
};

}  // namespace crostic
