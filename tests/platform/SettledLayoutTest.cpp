#include <functional>

#include "CanvasBox.h"
#include "RuntimeFixture.h"
#include "platform/Behaviour.h"
#include "platform/LinearLayout.h"

namespace crostic {
namespace {

// Runs one write on a frame chosen by the test, promising (or not) that its writes are counted.
template <bool REPORTS>
class RowWriter : public ComponentOf<RowWriter<REPORTS>, Behaviour> {
  public:
    std::function<void()> write;
    int atFrame = 0;
    void Update() override {
        if (++frame_ == atFrame && write) {
            write();
        }
    }
    bool ReportsItsWrites() const override { return REPORTS; }

  private:
    int frame_ = 0;
};

// A row of two boxes, 100 wide, 10 apart, arranged by a horizontal layout.
class SettledLayoutTest : public RuntimeFixture {
  protected:
    static constexpr int WRITE_FRAME = 30;

    template <bool REPORTS>
    RowWriter<REPORTS>& Open() {
        RowWriter<REPORTS>* writer = nullptr;
        Build([this, &writer](ScreenObject& root) {
            row = &CanvasBox(root, "Row", {0, 0, 500, 200});
            layout = &row->AddComponent<HorizontalLayout>();
            layout->spacing = 10;
            CanvasBox(*row, "A", {0, 0, 100, 100});
            CanvasBox(*row, "B", {0, 0, 100, 100});
            writer = &root.CreateChild("Writer").AddComponent<RowWriter<REPORTS>>();
            writer->atFrame = WRITE_FRAME;
        });
        return *writer;
    }
    float SecondX() const { return row->Child(1)->WorldRect().x; }

    ScreenObject* row = nullptr;
    HorizontalLayout* layout = nullptr;
};

TEST_F(SettledLayoutTest, AnIdleStretchRunsNoLayoutPassAndAWriteThroughTheTreeIsArrangedThatFrame) {
    RowWriter<true>& writer = Open<true>();
    writer.write = [this] { row->Child(0)->SetSize({150, 100}); };
    Frames(5);
    const float before = SecondX();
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
    RowWriter<false>& writer = Open<false>();
    writer.write = [this] { layout->spacing = 30; };
    Frames(5);
    const float before = SecondX();
    Frames(WRITE_FRAME - 5);
    EXPECT_FLOAT_EQ(SecondX(), before + 20.0f);
}

TEST_F(SettledLayoutTest, TheCheckFindsASkippedPassThatAPromiseBrokenWouldHaveMissed) {
    RowWriter<true>& writer = Open<true>();
    writer.write = [this] { layout->spacing = 30; };
    Frames(5);
    const float before = SecondX();
    Frames(WRITE_FRAME - 5);
    EXPECT_FLOAT_EQ(SecondX(), before) << "the skip should leave an uncounted write unseen";
    EXPECT_EQ(runtime.SkippedLayoutMisses(), 0);

    runtime.CheckSkippedLayouts(true);
    Frames(1);
    EXPECT_FLOAT_EQ(SecondX(), before + 20.0f);
    EXPECT_EQ(runtime.SkippedLayoutMisses(), 1);
}

}  // namespace
}  // namespace crostic
