#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class TextLabel;

// The values a filter can take, in a sheet that rises from the bottom of its panel over a dimmed
// backdrop, the way a phone's picker does: «همه» first, then the values, the current one ticked.
// A tap on a value chooses it and closes the sheet; a tap on the backdrop closes it unchanged. A
// long list scrolls inside the sheet, which never grows past a part of the screen.
class FilterSheet : public ComponentOf<FilterSheet, Behaviour> {
  public:
    // The index of the chosen value: 0 for «همه», i for values[i - 1].
    using Choice = std::function<void(int)>;

    static constexpr float ROW_HEIGHT = 116.0f;
    static constexpr int VISIBLE_ROWS = 7;

    // Builds the sheet, hidden, at the foot of parent (a column of the portrait canvas's width),
    // its backdrop over the whole screen.
    static FilterSheet& Build(ScreenObject& parent);

    void Open(const std::u16string& title, const std::vector<std::u16string>& values, int current,
              Choice onChoose);
    void Choose(int index);
    void Close();
    bool IsOpen() const;

    // Set by Build.
    Ref<ScreenObject> root;
    Ref<ScreenObject> sheet;
    Ref<TextLabel> title;
    Ref<ScreenObject> listArea;
    Ref<ScreenObject> listContent;
    Ref<ScreenObject> rowTemplate;

  private:
    void Fill(ScreenObject& row, const std::u16string& caption, bool current);

    std::vector<Ref<ScreenObject>> rows_;
    int count_ = 0;
    Choice choice_;
};

}  // namespace crostic
