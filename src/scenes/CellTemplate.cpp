#include "scenes/CellTemplate.h"

#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "play/Cell.h"
#include "scenes/CellLook.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

Image& Overlay(ScreenObject& cell, const std::string& name, Color color) {
    ScreenObject& o = Ui::Fill(cell, name);
    Image& image = Ui::Shape(o, color, 18.0f);
    image.raycastTarget = false;
    o.SetActive(false);
    return image;
}

}  // namespace

ScreenObject& CellTemplate::Build(ScreenObject& parent, const std::string& name, float size) {
    const float k = size / SIZE;
    ScreenObject& cell = Ui::Box(parent, name, 0, 0, size, size);
    Image& tile = Ui::Shape(cell, Palette::CREAM, 18.0f, 10.0f);
    TextField& field = cell.AddComponent<TextField>();
    Cell& view = cell.AddComponent<Cell>();
    view.img = &tile;

    view.highlitedSprite = &Overlay(cell, "Highlight", Palette::HIGHLIGHT).Object();
    Image& selected = Overlay(cell, "Selected", Palette::WHITE);
    selected.outlineWidth = 6.0f;
    selected.outlineColor = Palette::TURQUOISE;
    ScreenObject& caret = Ui::Box(selected.Object(), "Caret", 26 * k, 62 * k, 28 * k, 6);
    Ui::Shape(caret, Palette::TURQUOISE, 3.0f).raycastTarget = false;
    view.selectedSprite = &selected.Object();
    // The deep red keeps the white number legible on a wrong letter.
    Image& wrong = Overlay(cell, "Wrong", Palette::WRONG_DEEP);
    ScreenObject& cross = Ui::Box(wrong.Object(), "Cross", 52 * k, 6 * k, 22 * k, 22 * k);
    Ui::Icon(cross, "cross", Palette::WHITE);
    view.wrongSprite = &wrong.Object();
    // A solved cell's check sits where a wrong one's cross does: the two differ by shape too.
    ScreenObject& solved = Ui::Box(cell, "Solved", 52 * k, 6 * k, 22 * k, 22 * k);
    Ui::Icon(solved, "check", Palette::WHITE).raycastTarget = false;
    solved.SetActive(false);
    cell.AddComponent<CellLook>().solvedMark = &solved;

    ScreenObject& letter = Ui::Fill(cell, "Letter");
    letter.Transform().anchoredPosition = {0.0f, -5.0f * k};
    TextLabel& text = Ui::Label(letter, u"", 50.0f, FontWeight::Bold, Palette::INK);
    text.wrap = false;
    view.text = &text;
    field.textLabel = &text;

    // The number is the game: its digits stand about 30 px tall and it is drawn in full ink
    // (white on a wrong letter), for at least 4.5:1 contrast in every state of the cell.
    ScreenObject& badge = Ui::Box(cell, "Index", 4 * k, 0, 52 * k, 40 * k);
    TextLabel& number = Ui::TextIn(badge, "Number", u"", NUMBER_SIZE * std::min(1.0f, k + 0.05f),
                                   FontWeight::Bold, Palette::INK);
    number.rightToLeft = false;
    number.align = HorizontalAlign::Left;
    number.wrap = false;
    view.IndexParent = &badge;
    view.InputIndexNumber = &number;
    view.correctLook = Palette::CORRECT;
    view.wrongLook = Palette::WRONG;
    view.letterColor = Palette::INK;
    view.numberColor = Palette::INK;
    return cell;
}

}  // namespace crostic
