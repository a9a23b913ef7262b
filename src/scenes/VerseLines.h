#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/FontWeight.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class TextLabel;

// Shows a verse by hemistich: whatever the game writes into its source label, a text whose two
// hemistichs are parted by "/" or a line break is shown as two centred lines, one hemistich
// each, with a small gold ornament between them (the source label itself is then drawn
// transparent). A text of one part (prose, a proverb) shows in the source label as it is.
class VerseLines : public ComponentOf<VerseLines, Behaviour> {
  public:
    Ref<TextLabel> source;
    Ref<TextLabel> first;
    Ref<TextLabel> second;
    Ref<ScreenObject> ornament;

    // Builds the two lines and the ornament inside box, over its source label, and the
    // component on box.
    static VerseLines& Build(ScreenObject& box, TextLabel& source, float size, FontWeight weight,
                             Color color);
    // The hemistichs of a text: its parts between "/" or line breaks, trimmed, empty ones left out.
    static std::vector<std::u16string> Hemistichs(const std::u16string& text);

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override;

  private:
    std::u16string shown_;
    bool applied_ = false;
};

}  // namespace crostic
