#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameSession.h"
#include "platform/ScreenObject.h"
#include "scenes/ClueRowReflow.h"
#include "scenes/ReadingLook.h"

namespace crostic {
namespace {

// Level 152 at the largest size: one of its answers (درمانگاه) is too long for its row and wraps
// onto a second line, so the rows do all their work. Every skipped frame is checked against a
// frame drawn and laid out whole.
class ClueRowReflowTest : public ::testing::Test {
  protected:
    static constexpr int LEVEL = 152;
    static constexpr int LARGEST = ReadingLook::SIZES - 1;

    // Where a row and its answer's cells stand.
    struct RowLook {
        Vec2 rowSize;
        RectTransform cellsAt;
        std::vector<RectTransform> cells;
        bool operator==(const RowLook&) const = default;
    };

    void SetUp() override {
        SdlApp::Config config;
        config.checkSkippedDraws = true;
        session =
            std::make_unique<GameSession>(std::string(CROSTIC_SOURCE_DIR) + "/content/resources", config);
        ASSERT_TRUE(session->Ready());
        session->preferences.SetString(ReadingLook::TEXT_SIZE_KEY, ReadingLook::SIZE_NAMES[LARGEST]);
        session->Start("Game");
        session->Frames(60);
        session->OpenLevel(LEVEL);
        game = CrosticGameManager::Instance.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(ReadingLook::TextSize(), LARGEST);
        for (const Ref<ScreenObject>& entry : game->clueRows) {
            ScreenObject* row = entry.Get();
            ClueRowReflow* reflow = row != nullptr ? row->GetComponent<ClueRowReflow>() : nullptr;
            if (reflow != nullptr && row->ActiveInHierarchy()) {
                rows.push_back(reflow);
            }
        }
        ASSERT_FALSE(rows.empty());
    }

    static RowLook Look(const ClueRowReflow& reflow) {
        const ScreenObject& row = reflow.Object();
        const ScreenObject* cells = row.FindChild("cellsParent");
        RowLook look{row.Size(), cells->Transform(), {}};
        for (int i = 0; i < cells->ChildCount(); ++i) {
            look.cells.push_back(cells->Child(i)->Transform());
        }
        return look;
    }
    std::vector<RowLook> Looks() const {
        std::vector<RowLook> looks;
        for (const ClueRowReflow* reflow : rows) {
            looks.push_back(Look(*reflow));
        }
        return looks;
    }
    std::vector<int> Layouts() const {
        std::vector<int> layouts;
        for (const ClueRowReflow* reflow : rows) {
            layouts.push_back(reflow->Layouts());
        }
        return layouts;
    }
    // Runs an idle stretch: the rows lay nothing out and the frames are skipped, none of them
    // hiding a change.
    void ExpectAtRest() {
        const std::vector<int> before = Layouts();
        const uint64_t skipped = session->app->FramesSkipped();
        session->Frames(40);
        EXPECT_EQ(Layouts(), before);
        EXPECT_GE(session->app->FramesSkipped() - skipped, 30u);
        EXPECT_EQ(session->app->SkippedDrawMisses(), 0u);
        EXPECT_EQ(session->runtime->SkippedLayoutMisses(), 0);
    }

    std::unique_ptr<GameSession> session;
    CrosticGameManager* game = nullptr;
    std::vector<ClueRowReflow*> rows;
};

TEST_F(ClueRowReflowTest, ARowAtRestAtTheLargestSizeLaysNothingOutAndItsFramesAreSkipped) {
    // The fixture does what it claims: some answer stands on more than one line.
    bool wrapped = false;
    for (const RowLook& look : Looks()) {
        std::set<float> lines;
        for (const RectTransform& cell : look.cells) {
            lines.insert(cell.anchoredPosition.y);
        }
        wrapped = wrapped || lines.size() > 1;
    }
    EXPECT_TRUE(wrapped);
    ExpectAtRest();
}

TEST_F(ClueRowReflowTest, ASizeChangeMidLevelIsLaidOutAndDrawnOnItsNextFrame) {
    const std::vector<RowLook> largest = Looks();
    ExpectAtRest();
    // Down a step, to the normal size, and back up: each change on the frame after it, then
    // rest again; back at the largest size the rows stand as they first did.
    for (const int size : {LARGEST - 1, 0, LARGEST}) {
        SCOPED_TRACE(ReadingLook::SIZE_NAMES[size]);
        const std::vector<RowLook> before = Looks();
        const std::vector<int> layouts = Layouts();
        const uint64_t drawn = session->app->FramesDrawn();
        ReadingLook::instance->SetTextSize(size);
        session->Frames(1);
        EXPECT_EQ(session->app->FramesDrawn(), drawn + 1);
        const std::vector<RowLook> after = Looks();
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_GT(rows[r]->Layouts(), layouts[r]);
            EXPECT_NE(after[r], before[r]) << "row " << r;
        }
        ExpectAtRest();
    }
    EXPECT_EQ(Looks(), largest);
}

}  // namespace
}  // namespace crostic
