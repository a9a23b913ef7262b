#include "CanvasBox.h"
#include "RuntimeFixture.h"
#include "platform/FrameWriter.h"
#include "platform/LinearLayout.h"

namespace crostic {
namespace {

// A row of two boxes, 100 wide, 10 apart, arranged by a horizontal layout.
class SettledLayoutTest : public RuntimeFixture {
  protected:
    static constexpr int WRITE_FRAME = 30;

    template <bool REPORTS>
    FrameWriter<REPORTS>& Open() {
        FrameWriter<REPORTS>* writer = nullptr;
        Build([this, &writer](ScreenObject& root) {
            row = &CanvasBox(root, "Row", {0, 0, 500, 200});
            layout = &row->AddComponent<HorizontalLayout>();
            layout->spacing = 10;
            CanvasBox(*row, "A", {0, 0, 100, 100});
            CanvasBox(*row, "B", {0, 0, 100, 100});
            writer = &root.CreateChild("Writer").AddComponent<FrameWriter<REPORTS>>();
            writer->atFrame = WRITE_FRAME;
        });
        return *writer;
    }
    float SecondX() const { return row->Child(1)->WorldRect().x; }
    // How far the second box moved by the frame a behaviour set the spacing from 10 to 30 without
    // counting the write.
    template <bool REPORTS>
    float ShiftOnTheFrameOfAnUncountedSpacing() {
        FrameWriter<REPORTS>& writer = Open<REPORTS>();
        writer.write = [this] { layout->spacing = 30; };
        Frames(5);
        before = SecondX();
        Frames(WRITE_FRAME - 5);
        return SecondX() - before;
    }

    ScreenObject* row = nullptr;
    HorizontalLayout* layout = nullptr;
    float before = 0.0f;  // where the second box stood before the write
};

TEST_F(SettledLayoutTest, AnIdleStretchRunsNoLayoutPassAndAWriteThroughTheTreeIsArrangedThatFrame) {
    FrameWriter<true>& writer = Open<true>();
    writer.write = [this] { row->Child(0)->SetSize({150, 100}); };
    Frames(5);
    before = SecondX();
    const auto passes = runtime.LayoutPasses();
    Frames(WRITE_FRAME - 6);
    EXPECT_EQ(runtime.LayoutPasses(), passes);
    Frames(1);
    EXPECT_FLOAT_EQ(SecondX(), before + 50.0f);
    // The pass that arranged, and one that finds it all in place; then none.
    Frames(10);
    EXPECT_EQ(runtime.LayoutPasses(), passes + 2);
}

TEST_F(SettledLayoutTest, ASettingWrittenByABehaviourThatPromisesNothingIsArrangedThatFrame) {
    EXPECT_FLOAT_EQ(ShiftOnTheFrameOfAnUncountedSpacing<false>(), 20.0f);
}

TEST_F(SettledLayoutTest, TheCheckFindsASkippedPassThatAPromiseBrokenWouldHaveMissed) {
    EXPECT_FLOAT_EQ(ShiftOnTheFrameOfAnUncountedSpacing<true>(), 0.0f)
        << "the skip should leave an uncounted write unseen";
    EXPECT_EQ(runtime.SkippedLayoutMisses(), 0);
    runtime.CheckSkippedLayouts(true);
    Frames(1);
    EXPECT_FLOAT_EQ(SecondX(), before + 20.0f);
    EXPECT_EQ(runtime.SkippedLayoutMisses(), 1);
}

}  // namespace
}  // namespace crostic
