#include "platform/ScriptRunner.h"

#include <sstream>
#include <string>
#include <vector>

#include "CanvasBox.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "platform/Button.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"

namespace crostic {
namespace {

class RecordingHooks : public ScriptHooks {
  public:
    bool Shot(const std::string& file, std::string& error) override {
        shots.push_back(file);
        error = "disk full";
        return succeed;
    }
    std::vector<std::string> shots;
    bool succeed = true;
};

// A button that counts its clicks in its label, a second button under a panel, and a scroll view.
class ScriptRunnerTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        Build([this](ScreenObject& root) {
            ScreenObject& go = CanvasBox(root, "Go", {100, 100, 200, 100});
            auto& label = go.CreateChild("Label").AddComponent<TextLabel>();
            label.SetText(u"0");
            go.AddComponent<Button>().onClick.AddListener([this, &label] {
                ++clicks;
                label.SetText(ToUtf16(std::to_string(clicks)));
            });
            CanvasBox(root, "Covered", {500, 100, 200, 100})
                .AddComponent<Button>()
                .onClick.AddListener([this] { ++coveredClicks; });
            CanvasBox(root, "Panel", {450, 50, 300, 200});
            ScreenObject& view = CanvasBox(root, "List", {0, 400, 500, 500});
            view.AddComponent<ClipRect>();
            ScreenObject& content = TopAnchoredContent(view);
            content.AddComponent<VerticalLayout>().fitHeight = true;
            for (int i = 0; i < 10; ++i) {
                CanvasBox(content, "Row" + std::to_string(i), {0, 0, 500, 100});
            }
            scroll = &view.AddComponent<ScrollView>();
            scroll->content = Ref<ScreenObject>(&content);
        });
        Frames(1);
    }

    // Runs the script to its end as the app does; returns the number of frames it took.
    int Run(const std::string& text) {
        runner.LoadText(text);
        int frames = 0;
        while (frames < 10000) {
            runner.Step();
            if (runner.Finished()) {
                break;
            }
            runtime.Frame(STEP);
            ++frames;
        }
        return frames;
    }

    RecordingHooks hooks;
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner{runtime, hooks, out, err};
    ScrollView* scroll = nullptr;
    int clicks = 0;
    int coveredClicks = 0;
};

TEST_F(ScriptRunnerTest, TapsGoThroughTheEventSystemSoACoveredButtonIsNotClicked) {
    Run("tap Go\ntap Go\nexpect Go text=2\ntap Covered\nexpect Go/Label text=2\n");
    EXPECT_EQ(runner.FailureCount(), 0) << err.str();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(coveredClicks, 0);
}

TEST_F(ScriptRunnerTest, SoundChecksSeeWhatTheGameAskedForSinceTheLastCheck) {
    AudioOutput& audio = *runtime.Services().audio;
    runner.RegisterCommand("play", [&](const std::string& source, std::string&) {
        audio.Play(source, source == "music");
        return true;
    });
    runner.RegisterCommand("stop", [&](const std::string& source, std::string&) {
        audio.Stop(source);
        return true;
    });
    Run("play music\n"
        "play ui\n"
        "expect-sound ui played\n"      // 3
        "expect-sound ui played\n"      // 4: fails, nothing new since line 3
        "expect-sound music looping\n"  // 5
        "play ui\n"
        "expect-sound ui silent\n"  // 7: fails
        "stop music\n"
        "expect-sound music stopped\n"  // 9
        "expect-sound music looping\n"  // 10: fails
        "expect-sound ui loud\n");      // 11: fails
    ASSERT_EQ(runner.FailureCount(), 4) << err.str();
    EXPECT_NE(runner.Failures()[0].find(":4:"), std::string::npos);
    EXPECT_NE(runner.Failures()[1].find(":7:"), std::string::npos);
    EXPECT_NE(runner.Failures()[2].find(":10:"), std::string::npos);
    EXPECT_NE(runner.Failures()[3].find(":11:"), std::string::npos);
}

TEST_F(ScriptRunnerTest, EachFailedLineIsReportedWithItsNumberAndTheScriptGoesOn) {
    bool reachedEnd = false;
    runner.RegisterCommand("mark", [&](const std::string& argument, std::string&) {
        reachedEnd = argument == "end";
        return true;
    });
    runner.RegisterCommand("refuse", [](const std::string&, std::string& error) {
        error = "no cell is active";
        return false;
    });
    Run("# a comment\n"
        "expect Go text=1\n"  // 2
        "expect Go active\n"
        "expect Nowhere active\n"      // 4
        "expect Go inactive\n"         // 5
        "expect Go locked\n"           // 6
        "expect Panel interactable\n"  // 7
        "solve-letter\n"               // 8
        "refuse\n"                     // 9
        "wait soon\n"                  // 10
        "\n"
        "mark end\n");
    const std::vector<int> failed = {2, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(runner.FailureCount(), static_cast<int>(failed.size())) << err.str();
    for (size_t i = 0; i < failed.size(); ++i) {
        EXPECT_EQ(runner.Failures()[i].rfind("script:" + std::to_string(failed[i]) + ": ", 0), 0u)
            << runner.Failures()[i];
    }
    EXPECT_NE(runner.Failures()[0].find("its text is \"0\""), std::string::npos);
    EXPECT_NE(runner.Failures()[5].find("unknown command solve-letter"), std::string::npos);
    EXPECT_NE(runner.Failures()[6].find("no cell is active"), std::string::npos);
    EXPECT_TRUE(reachedEnd);
    EXPECT_EQ(err.str().find("script:3"), std::string::npos);
}

TEST_F(ScriptRunnerTest, WaitCountsGameTimeAndFramesCountsFrames) {
    EXPECT_EQ(Run("wait 0.5\n"), 30);
    EXPECT_EQ(Run("frames 3\n"), 3);
    EXPECT_EQ(Run("wait 0\nframes 1\n"), 1);
    // A scene that never comes fails after five seconds.
    EXPECT_EQ(Run("scene Elsewhere\n"), 300);
    EXPECT_EQ(runner.FailureCount(), 1);
}

TEST_F(ScriptRunnerTest, DragScrollsTheListAndTheFlingStopsAtItsEnd) {
    Run("drag List 0 300\n");
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
    Run("drag List 0 2000\nwait 2\n");
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->Velocity(), 0.0f);
    EXPECT_EQ(runner.FailureCount(), 0) << err.str();
}

TEST_F(ScriptRunnerTest, PreferencesLogClockAndShots) {
    TempDir dir;
    PreferenceStore store(dir.Path() / "prefs.db");
    store.SetInt("Coins", 145);
    store.SetFloat("CompletionTime_Puzzle_1", 302.5f);
    store.SetString("Music", "Off");
    services.preferences = &store;
    Log::Info("CoinManager: balance is {0}", 145);
    Run("expect-pref Coins 145\n"
        "expect-pref CompletionTime_Puzzle_1 302.5\n"
        "expect-pref Music Off\n"
        "expect-pref Music On\n"          // 4
        "expect-pref Stars_Puzzle_1 3\n"  // 5
        "expect-log balance is 145\n"
        "expect-log balance is 146\n"  // 7
        "set-clock 2025-03-21T08:30:00\n"
        "shot out/first.png\n");
    ASSERT_EQ(runner.FailureCount(), 3) << err.str();
    EXPECT_NE(runner.Failures()[0].find("its value is Off"), std::string::npos);
    EXPECT_NE(runner.Failures()[1].find("absent"), std::string::npos);
    EXPECT_EQ(services.localClock->Now(), (LocalDateTime{2025, 3, 21, 8, 30, 0}));
    EXPECT_EQ(hooks.shots, std::vector<std::string>{"out/first.png"});
    hooks.succeed = false;
    Run("shot second.png\n");
    ASSERT_EQ(runner.FailureCount(), 4);
    EXPECT_NE(runner.Failures()[3].find("disk full"), std::string::npos);
}

TEST_F(ScriptRunnerTest, DumpShowsTheTreeWithStateTextAndColour) {
    runtime.FindObject("List")->SetActive(false);
    Run("dump\n");
    const std::string dump = out.str();
    EXPECT_NE(dump.find("\n  Go [active] rect=(100,100,200,100) interactable color=#FFFFFFFF\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\n    Label [active] rect="), std::string::npos);
    EXPECT_NE(dump.find("text=\"0\""), std::string::npos);
    EXPECT_NE(dump.find("\n  List [inactive]"), std::string::npos);
    // A label's text size is given as drawn: under a button scaled by 2 its 36 px are 72.
    EXPECT_NE(dump.find("text=\"0\" font=36.0 "), std::string::npos) << dump;
    runtime.FindObject("Go")->Transform().localScale = {2.0f, 2.0f};
    out.str("");
    Run("dump Go\n");
    EXPECT_NE(out.str().find("text=\"0\" font=72.0 "), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, SideBySideChecksThatNoColumnHoldsBoth) {
    // Go spans x 100..300, Covered 500..700, Panel 450..750, List 0..500.
    Run("expect-side-by-side Go Covered\n"
        "expect-side-by-side Covered Go\n"
        "expect-side-by-side List Covered\n"   // they only touch at x 500
        "expect-side-by-side Panel Covered\n"  // 4: the panel stands over it
        "expect-side-by-side Go List\n"        // 5: the list's column holds Go
        "expect-side-by-side Go\n"             // 6
        "expect-side-by-side Go Nowhere\n");   // 7
    ASSERT_EQ(runner.FailureCount(), 4) << err.str();
    EXPECT_NE(runner.Failures()[0].find("they share 200.0 of the screen's width"), std::string::npos)
        << runner.Failures()[0];
    EXPECT_NE(runner.Failures()[1].find("they share 200.0"), std::string::npos) << runner.Failures()[1];
    EXPECT_NE(runner.Failures()[2].find("needs two objects"), std::string::npos);
    EXPECT_NE(runner.Failures()[3].find("no object at Nowhere"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ClearChecksFindControlsUnderAnObjectAndAbsentLinesPass) {
    Log::Info("CoinManager: balance is {0}", 145);
    Run("expect-clear Panel\n"  // 1: the covered button lies under the panel
        "expect-clear Go\n"
        "expect-clear Nowhere\n"          // 3
        "expect-no-log balance is 145\n"  // 4
        "expect-no-log balance is 146\n");
    ASSERT_EQ(runner.FailureCount(), 3) << err.str();
    EXPECT_NE(runner.Failures()[0].find("under it: Covered"), std::string::npos);
    EXPECT_NE(runner.Failures()[1].find("no object at Nowhere"), std::string::npos);
    EXPECT_NE(runner.Failures()[2].find("it was logged: CoinManager: balance is 145"), std::string::npos);

    // Rows of the list as controls: the first in sight, the ninth cut away below the list's clip.
    ScreenObject& content = *runtime.FindObject("List/Content");
    content.FindChild("Row0")->AddComponent<Button>();
    content.FindChild("Row8")->AddComponent<Button>();
    CanvasBox(runtime.SceneRoot(), "OverFirst", {0, 800, 500, 100});
    CanvasBox(runtime.SceneRoot(), "OverNinth", {0, 0, 500, 100});
    Run("expect-clear OverNinth\nexpect-clear OverFirst\n");
    ASSERT_EQ(runner.FailureCount(), 4) << err.str();
    EXPECT_NE(runner.Failures()[3].find("under it: Row0"), std::string::npos);
}

}  // namespace
}  // namespace crostic
