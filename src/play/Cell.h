#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Ref.h"

namespace crostic {

class Image;
class ScreenObject;
class TextField;
class TextLabel;

// The view of one board cell: its entry field (on the same object), the letter and number
// labels, and the selected, wrong and highlight overlays. It pops in when shown and shows the
// selection ring while its field is selected.
class Cell : public ComponentOf<Cell, Behaviour> {
  public:
    Ref<TextLabel> InputIndexNumber;
    Ref<ScreenObject> IndexParent;
    std::string myLetter;
    Ref<Image> img;
    Ref<ScreenObject> selectedSprite;
    Ref<ScreenObject> wrongSprite;
    Ref<ScreenObject> highlitedSprite;
    Ref<TextLabel> text;
    // The look of a solved (locked, filled) cell and of a wrong letter; letters turn light on them.
    Color correctLook{0, 1, 0, 1};
    Color wrongLook{1, 0, 0, 1};
    Color letterColor{0, 0, 0, 1};
    Color numberColor{0, 0, 0, 0.55f};
    Color lightColor{1, 1, 1, 1};
    // The model cell this view shows: its group (a clue row, or the quote after the rows) and
    // its index there; -1 while the view is on no board.
    int group = -1;
    int index = -1;

    TextField* Field() const;
    void OnSelectInput();
    void OnDeSelectInput();
    void OnValueChanged();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override;
};

}  // namespace crostic
