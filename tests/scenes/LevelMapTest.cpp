#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>

#include "GameSession.h"
#include "RepeatedContent.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GridLayout.h"
#include "platform/ScreenObject.h"
#include "platform/ScrollView.h"

namespace crostic {
namespace {

// The map of a long game (2,000 levels, the first 1,234 open, a few done with stars) holds
// buttons only for the levels near its view. Wherever the player takes it (opened at the level
// they are at, to either end, dragged and flung, turned to the landscape canvas), every cell in
// view shows its own level: its button is there, drawn, at that cell, locked or open, the "your
// turn" tag on the level to play and the stars of the levels done; a tap on one opens its level.
class LevelMapTest : public ::testing::Test {
  protected:
    static constexpr int LEVELS = 2000;
    static constexpr int HIGHEST = 1234;
    // Level -> stars of the levels done.
    const std::map<int, int> done{{1, 3}, {2, 1}, {7, 2}, {640, 2}, {1229, 1}, {1233, 3}};

    void SetUp() override {
        ASSERT_TRUE(session.Ready());
        session.preferences.SetInt("HighestUnlockedLevel", HIGHEST);
        for (const auto& [level, stars] : done) {
            session.preferences.SetInt("Completed_Puzzle_" + std::to_string(level), 1);
            session.preferences.SetInt("Stars_Puzzle_" + std::to_string(level), stars);
        }
        session.Start("Game");
        session.Frames(120);
        ScreenObject* area = session.runtime->FindObject("LevelMap/LevelSelectPanel/LevelScroll");
        ASSERT_NE(area, nullptr);
        scroll = area->GetComponent<ScrollView>();
        ASSERT_NE(scroll, nullptr);
        grid = scroll->content.Get();
        ASSERT_NE(grid, nullptr);
        layout = grid->GetComponent<GridLayout>();
        ASSERT_NE(layout, nullptr);
    }

    static int LevelOf(const ScreenObject& button) {
        const std::string& name = button.Name();
        int level = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
        return error == std::errc() && end == name.data() + name.size() ? level : 0;
    }

    static bool Shown(const ScreenObject& button, const char* child) {
        const ScreenObject* o = button.FindChild(child);
        return o != nullptr && o->ActiveSelf();
    }

    // The levels whose cells lie in the view, after checking what the grid holds.
    std::vector<int> ExpectEveryLevelInViewShown(const std::string& when) {
        EXPECT_LT(grid->ChildCount(), LEVELS / 8) << when << ": a window of buttons, not one a level";
        int previous = 0;
        for (int i = 0; i < grid->ChildCount(); ++i) {
            const ScreenObject& button = *grid->Child(i);
            const int level = LevelOf(button);
            if (previous != 0) {
                EXPECT_EQ(level, previous + 1) << when << ": the buttons in the order of their levels";
            }
            previous = level;
            if (level < 1 || level > LEVELS) {
                ADD_FAILURE() << when << ": a button named '" << button.Name() << "'";
                continue;
            }
            const Rect cell = layout->CellRect(level - 1);
            const Rect r = button.LocalRect();
            EXPECT_NEAR(button.LocalPosition().x + r.x, cell.x, 0.01f) << when << ", level " << level;
            EXPECT_NEAR(button.LocalPosition().y + r.y, cell.y, 0.01f) << when << ", level " << level;
        }
        // The view in the grid's own space, y up.
        const Rect view = scroll->Object().LocalRect();
        const float y = grid->LocalPosition().y;
        const float bottom = view.y - y;
        const float top = view.y + view.height - y;
        std::vector<int> inView;
        for (int level = 1; level <= LEVELS; ++level) {
            const Rect cell = layout->CellRect(level - 1);
            if (cell.y >= top || cell.y + cell.height <= bottom) {
                continue;
            }
            inView.push_back(level);
            const ScreenObject* button = grid->FindChild(std::to_string(level));
            if (button == nullptr) {
                ADD_FAILURE() << when << ": no button for level " << level << ", in view";
                continue;
            }
            const auto stars = done.find(level);
            const bool completed = stars != done.end();
            EXPECT_FALSE(button->CulledInHierarchy()) << when << ", level " << level;
            EXPECT_EQ(button->Transform().localScale, (Vec2{1.0f, 1.0f})) << when << ", level " << level;
            EXPECT_EQ(button->GetComponent<Button>()->Interactable(), level <= HIGHEST)
                << when << ", level " << level;
            EXPECT_EQ(Shown(*button, "Lock"), level > HIGHEST) << when << ", level " << level;
            EXPECT_EQ(Shown(*button, "Go"), level <= HIGHEST && !completed) << when << ", level " << level;
            EXPECT_EQ(Shown(*button, "Here"), level == HIGHEST) << when << ", level " << level;
            EXPECT_EQ(Shown(*button, "StarContainer"), completed) << when << ", level " << level;
            if (const ScreenObject* container = button->FindChild("StarContainer"); completed && container) {
                for (int s = 0; s < container->ChildCount(); ++s) {
                    EXPECT_EQ(container->Child(s)->ActiveSelf(), s < stars->second)
                        << when << ", level " << level << ", star " << s;
                }
            }
        }
        EXPECT_FALSE(inView.empty()) << when;
        return inView;
    }

    void Drag(float perFrame, int frames) {
        scroll->OnBeginDrag({540, 900});
        for (int i = 0; i < frames; ++i) {
            scroll->OnDrag({540, 900}, {0.0f, perFrame});
            session.Frames(1);
        }
        scroll->OnEndDrag({540, 900});
        session.Frames(120);
    }

    RepeatedContent content{LEVELS};
    GameSession session{content.Path()};
    ScrollView* scroll = nullptr;
    ScreenObject* grid = nullptr;
    GridLayout* layout = nullptr;
};

TEST_F(LevelMapTest, EveryCellInViewShowsItsOwnLevelWhereverTheMapIsTaken) {
    const std::vector<int> opened = ExpectEveryLevelInViewShown("opened");
    EXPECT_NE(std::find(opened.begin(), opened.end(), HIGHEST), opened.end())
        << "opened at the level to play";

    struct Move {
        const char* name;
        float position;  // normalized, 1 at the top; < 0: dragged instead
        float dragPerFrame;
    };
    const Move moves[] = {
        {"at the top", 1.0f, 0.0f},
        {"at the bottom", 0.0f, 0.0f},
        {"a third of the way", 0.66f, 0.0f},
        {"dragged down", -1.0f, 90.0f},
        {"flung up", -1.0f, -160.0f},
        {"near the top", 0.995f, 0.0f},
        {"dragged further down", -1.0f, 40.0f},
    };
    for (const bool wide : {false, true}) {
        if (wide) {
            session.runtime->SetCanvasSize(LANDSCAPE_CANVAS);
            session.Frames(5);
            ExpectEveryLevelInViewShown("turned to landscape");
        }
        for (const Move& move : moves) {
            if (move.position >= 0.0f) {
                // Checked the very frame it jumps there: nothing may lag a frame behind.
                scroll->SetVerticalNormalizedPosition(move.position);
                session.Frames(1);
            } else {
                Drag(move.dragPerFrame, 30);
            }
            ExpectEveryLevelInViewShown(std::string(move.name) + (wide ? ", landscape" : ""));
        }
    }
}

TEST_F(LevelMapTest, ATapOnAButtonTheMapMovedAlongOpensItsNewLevel) {
    scroll->SetVerticalNormalizedPosition(0.62f);
    session.Frames(2);
    const std::vector<int> inView = ExpectEveryLevelInViewShown("scrolled");
    ASSERT_FALSE(inView.empty());
    // A level in the middle of the view, far from the buttons the map started with.
    const int level = inView[inView.size() / 2];
    ASSERT_GT(level, grid->ChildCount());
    ASSERT_LE(level, HIGHEST);
    const ScreenObject* button = grid->FindChild(std::to_string(level));
    ASSERT_NE(button, nullptr);
    const Vec2 at = button->WorldRect().Center();
    session.runtime->GetInput().QueuePointer({PointerEvent::Type::Down, at});
    session.runtime->GetInput().QueuePointer({PointerEvent::Type::Up, at});
    session.Frames(90);
    EXPECT_EQ(session.preferences.GetInt("SelectedPuzzleIndex", 0), level);
}

}  // namespace
}  // namespace crostic
