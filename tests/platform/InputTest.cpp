#include "CanvasBox.h"
#include "RuntimeFixture.h"
#include "platform/Button.h"
#include "platform/ClipRect.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"

namespace crostic {
namespace {

class InputTest : public RuntimeFixture {
  protected:
    void Tap(Vec2 p) {
        runtime.GetInput().QueuePointer({PointerEvent::Type::Down, p});
        runtime.GetInput().QueuePointer({PointerEvent::Type::Up, p});
        Frames(1);
    }
};

TEST_F(InputTest, TapSelectsAFieldAndATapOnEmptySpaceClearsTheSelection) {
    TextField* field = nullptr;
    Build([&](ScreenObject& root) {
        field = &CanvasBox(root, "Field", {100, 100, 100, 100}).AddComponent<TextField>();
    });
    int selects = 0, deselects = 0;
    field->onSelect.AddListener([&] { ++selects; });
    field->onDeselect.AddListener([&] { ++deselects; });
    Tap({150, 150});
    EXPECT_EQ(runtime.Events().Selected(), &field->Object());
    Tap({150, 150});
    EXPECT_EQ(selects, 1);
    Tap({900, 1500});
    EXPECT_EQ(runtime.Events().Selected(), nullptr);
    EXPECT_EQ(deselects, 1);
}

TEST_F(InputTest, AKeyThatDoesNotSelectOnPressClicksAndLeavesTheFieldSelected) {
    TextField* field = nullptr;
    Button* key = nullptr;
    Button* other = nullptr;
    Build([&](ScreenObject& root) {
        field = &CanvasBox(root, "Field", {100, 100, 100, 100}).AddComponent<TextField>();
        key = &CanvasBox(root, "Key", {300, 100, 100, 100}).AddComponent<Button>();
        other = &CanvasBox(root, "Other", {500, 100, 100, 100}).AddComponent<Button>();
    });
    key->selectOnPress = false;
    const auto copy = key->Clone();
    EXPECT_FALSE(dynamic_cast<const Button&>(*copy).selectOnPress);
    int deselects = 0, clicks = 0;
    field->onDeselect.AddListener([&] { ++deselects; });
    key->onClick.AddListener([&] { ++clicks; });
    Tap({150, 150});
    Tap({350, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(runtime.Events().Selected(), &field->Object());
    EXPECT_EQ(deselects, 0);
    Tap({550, 150});
    EXPECT_EQ(runtime.Events().Selected(), &other->Object());
    EXPECT_EQ(deselects, 1);
}

TEST_F(InputTest, TextChangedIsRaisedOnlyForARealChange) {
    TextField* field = nullptr;
    Build([&](ScreenObject& root) {
        field = &CanvasBox(root, "Field", {0, 0, 10, 10}).AddComponent<TextField>();
    });
    std::vector<std::u16string> seen;
    field->onValueChanged.AddListener([&](const std::u16string& t) { seen.push_back(t); });
    field->SetTextWithoutNotify(u"ب");
    field->SetText(u"ب");
    EXPECT_TRUE(seen.empty());
    field->SetText(u"پ");
    field->SetText(u"");
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"پ", u""}));
    field->inputFilter = [](const std::u16string&, int, char16_t c) -> char16_t { return c == u'x' ? 0 : c; };
    field->TypeCharacter(u'x');
    field->TypeCharacter(u'د');
    field->TypeCharacter(u'ر');
    EXPECT_EQ(field->Text(), u"د");
}

TEST_F(InputTest, ButtonClicksOnReleaseInsideOnlyAndAPanelOnTopBlocksIt) {
    Button* button = nullptr;
    ScreenObject* panel = nullptr;
    Build([&](ScreenObject& root) {
        button = &CanvasBox(root, "Button", {100, 100, 200, 100}).AddComponent<Button>();
        panel = &CanvasBox(root, "Panel", {0, 0, 1080, 1920});
        panel->SetActive(false);
    });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    runtime.GetInput().QueuePointer({PointerEvent::Type::Down, {150, 150}});
    runtime.GetInput().QueuePointer({PointerEvent::Type::Up, {700, 700}});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    panel->SetActive(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ScrollViewDragsWithInertiaAndStaysWithinItsContent) {
    ScrollView* scroll = nullptr;
    Build([&](ScreenObject& root) {
        ScreenObject& view = CanvasBox(root, "View", {0, 0, 500, 1000});
        view.AddComponent<ClipRect>();
        ScreenObject& content = TopAnchoredContent(view);
        auto& layout = content.AddComponent<VerticalLayout>();
        layout.fitHeight = true;
        for (int i = 0; i < 12; ++i) {
            CanvasBox(content, "Item" + std::to_string(i), {0, 0, 500, 200}).AddComponent<Button>();
        }
        scroll = &view.AddComponent<ScrollView>();
        scroll->content = &content;
    });
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->ScrollRange(), 1400.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    auto& in = runtime.GetInput();
    in.QueuePointer({PointerEvent::Type::Down, {250, 200}});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        in.QueuePointer({PointerEvent::Type::Move, {250, 200.0f + 40.0f * i}});
        Frames(1);
    }
    in.QueuePointer({PointerEvent::Type::Up, {250, 600}});
    Frames(1);
    const float released = scroll->VerticalNormalizedPosition();
    EXPECT_LT(released, 1.0f);
    Frames(30);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), released);
    Frames(300);
    EXPECT_GE(scroll->VerticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

// A row far out of a culling view is left unarranged while culled; the frame it comes near the
// view again arranges it before anything draws it.
TEST_F(InputTest, ARowCulledByAScrollViewIsArrangedTheFrameItComesBackIntoSight) {
    ScrollView* scroll = nullptr;
    ScreenObject* lastRow = nullptr;
    Build([&](ScreenObject& root) {
        ScreenObject& view = CanvasBox(root, "View", {0, 0, 500, 1000});
        view.AddComponent<ClipRect>();
        ScreenObject& content = TopAnchoredContent(view);
        content.AddComponent<VerticalLayout>().fitHeight = true;
        for (int i = 0; i < 16; ++i) {
            ScreenObject& row = CanvasBox(content, "Row" + std::to_string(i), {0, 0, 500, 200});
            row.AddComponent<HorizontalLayout>().spacing = 10;
            CanvasBox(row, "A", {0, 0, 100, 100});
            CanvasBox(row, "B", {0, 0, 100, 100});
            lastRow = &row;
        }
        scroll = &view.AddComponent<ScrollView>();
        scroll->content = &content;
        scroll->cullContent = true;
    });
    Frames(2);
    ASSERT_TRUE(lastRow->CulledInHierarchy());
    const float before = lastRow->Child(1)->WorldRect().x;
    lastRow->Child(0)->SetSize({150, 100});
    Frames(2);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    ASSERT_FALSE(lastRow->CulledInHierarchy());
    EXPECT_FLOAT_EQ(lastRow->Child(1)->WorldRect().x, before + 50.0f);
}

// A grid that holds only a window of its cells puts each child where the whole grid would put
// that cell, and takes the whole grid's size, in both directions and for a partial last row.
TEST_F(InputTest, AGridHoldingAWindowOfItsCellsPlacesItThereAndSpansEveryCell) {
    struct Case {
        int columns;
        bool startRight;
        int cells;
        int firstCell;
        int children;
    };
    const Case cases[] = {
        {5, true, 37, 0, 10}, {5, true, 37, 15, 10},  {5, true, 37, 30, 7},
        {3, false, 8, 4, 4},  {9, true, 100, 13, 20}, {5, true, 3, 0, 3},
    };
    for (const Case& c : cases) {
        GridLayout* whole = nullptr;
        GridLayout* window = nullptr;
        Build([&](ScreenObject& root) {
            auto grid = [&root, &c](const std::string& name, int children) -> GridLayout& {
                ScreenObject& o = CanvasBox(root, name, {0, 0, 1000, 0});
                GridLayout& g = o.AddComponent<GridLayout>();
                g.cellSize = {120, 140};
                g.cellSpacing = {20, 30};
                g.columns = c.columns;
                g.startRight = c.startRight;
                g.childAlignment = Alignment::UpperRight;
                g.padding = Padding{10, 30, 40, 60};
                g.fitHeight = true;
                for (int i = 0; i < children; ++i) {
                    CanvasBox(o, std::to_string(i), {0, 0, 10, 10});
                }
                return g;
            };
            whole = &grid("Whole", c.cells);
            window = &grid("Window", c.children);
            window->firstCell = c.firstCell;
            window->cellCount = c.cells;
        });
        Frames(1);
        const std::string where =
            std::to_string(c.columns) + " columns, cells " + std::to_string(c.firstCell) + " to " +
            std::to_string(c.firstCell + c.children - 1) + " of " + std::to_string(c.cells);
        EXPECT_FLOAT_EQ(window->Object().Size().y, whole->Object().Size().y) << where;
        for (int i = 0; i < c.children; ++i) {
            const int cell = c.firstCell + i;
            const ScreenObject& want = *whole->Object().Child(cell);
            const ScreenObject& got = *window->Object().Child(i);
            EXPECT_EQ(got.LocalPosition(), want.LocalPosition()) << where << ", cell " << cell;
            EXPECT_EQ(window->CellRect(cell), whole->CellRect(cell)) << where << ", cell " << cell;
            const Rect r = want.LocalRect();
            EXPECT_EQ(whole->CellRect(cell),
                      (Rect{want.LocalPosition().x + r.x, want.LocalPosition().y + r.y, r.width, r.height}))
                << where << ", cell " << cell;
        }
    }
}

TEST_F(InputTest, HorizontalLayoutAlignsARightToLeftRow) {
    ScreenObject* row = nullptr;
    Build([&](ScreenObject& root) {
        row = &CanvasBox(root, "Row", {0, 0, 1000, 100});
        auto& layout = row->AddComponent<HorizontalLayout>();
        layout.childAlignment = Alignment::MiddleRight;
        layout.spacing = 10;
        layout.reverseArrangement = true;
        for (int i = 0; i < 3; ++i) {
            CanvasBox(*row, "C" + std::to_string(i), {0, 0, 80, 80});
        }
    });
    Frames(1);
    EXPECT_FLOAT_EQ(row->Child(0)->WorldRect().x, 920.0f);
    EXPECT_FLOAT_EQ(row->Child(1)->WorldRect().x, 830.0f);
    EXPECT_FLOAT_EQ(row->Child(2)->WorldRect().x, 740.0f);
    EXPECT_FLOAT_EQ(row->Child(2)->WorldRect().y, 10.0f);
}

TEST(InputHoldTest, AHeldLayerTakesTheKeysAndTextUntilTheFrameAfterItLetsGo) {
    Input input;
    input.QueueKey(Key::Back);
    input.QueueText(u"ب");
    input.BeginFrame();
    input.HoldKeys(true);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.HeldKeyDown(Key::Back));
    EXPECT_TRUE(input.TypedText().empty());
    // Let go in the middle of a frame: the rest of that frame still sees nothing.
    input.HoldKeys(false);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.KeysHeld());
    input.QueueKey(Key::Back);
    input.QueueText(u"پ");
    input.BeginFrame();
    EXPECT_FALSE(input.KeysHeld());
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_EQ(input.TypedText(), u"پ");
}

}  // namespace
}  // namespace crostic
