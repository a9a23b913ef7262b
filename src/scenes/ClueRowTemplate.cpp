#include "scenes/ClueRowTemplate.h"

#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/ClueRowReflow.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

ScreenObject& ClueRowTemplate::Build(ScreenObject& templates, float cellsInset, float cellsTop,
                                     bool divider) {
    ScreenObject& row = Ui::Box(templates, "ClueRow", 0, 0, 960, 160);
    ScreenObject& bullet = Ui::Box(row, "Bullet", 926, 18, 16, 16);
    bullet.Transform().rotation = 45.0f;
    Ui::Shape(bullet, Palette::GOLD, 3.0f).raycastTarget = false;
    ScreenObject& question = Ui::Box(row, "ClueText", 0, 0, 910, 56);
    TextLabel& text = Ui::Label(question, u"", 40.0f, FontWeight::Medium, Palette::INK);
    text.align = HorizontalAlign::Right;
    text.autoSize = true;
    text.minSize = 28.0f;
    text.wrap = false;
    ScreenObject& cells = row.CreateChild("cellsParent");
    RectTransform& t = cells.Transform();
    t.anchorMin = t.anchorMax = {1.0f, 1.0f};
    t.pivot = {1.0f, 1.0f};
    t.anchoredPosition = {-cellsInset, -cellsTop};
    t.sizeDelta = {CELL, CELL};
    ClueRowReflow& reflow = row.AddComponent<ClueRowReflow>();
    reflow.cellsTop = cellsTop;
    if (divider) {
        ScreenObject& line = Ui::Box(row, "Divider", 0, 158, 960, 2);
        Ui::Shape(line, Palette::INK.WithAlpha(0.08f), 0.0f).raycastTarget = false;
    }
    return row;
}

ScreenObject& ClueRowTemplate::BuildList(ScreenObject& card) {
    ScreenObject& list = card.CreateChild("ClueList");
    RectTransform& t = list.Transform();
    t.anchorMin = {0.0f, 1.0f};
    t.anchorMax = {1.0f, 1.0f};
    t.pivot = {0.5f, 1.0f};
    t.sizeDelta = {0.0f, 0.0f};
    VerticalLayout& layout = list.AddComponent<VerticalLayout>();
    layout.fitHeight = true;
    layout.padding = Padding{36.0f, 36.0f, 16.0f, 16.0f};
    layout.childAlignment = Alignment::UpperRight;
    return list;
}

}  // namespace crostic
