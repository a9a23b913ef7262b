#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameWriter.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/SceneChanges.h"
#include "platform/TextLabel.h"
#include "platform/sdl/SdlApp.h"

namespace crostic {
namespace {

struct WriteCase {
    const char* name;
    bool reports;  // the writer promises to count its writes
    bool check;    // the app builds the list of a frame it would skip, and counts misses
    std::function<void(ScreenObject& tile)> write;
    bool drawn;       // the write reaches the screen on the next frame
    uint64_t misses;  // skips that the check found would have missed a change
};

// A headless app at 540 x 960 over a red tile with a caption, left alone for a stretch of frames,
// then written to by a behaviour: the frame of the write must draw it, whatever way it came.
class SkippedFrameTest : public ::testing::TestWithParam<WriteCase> {
  protected:
    static constexpr int WRITE_FRAME = 40;

    void Open(const WriteCase& c) {
        SdlApp::Config config;
        config.headless = true;
        config.width = 540;
        config.height = 960;
        config.assetDirectory = std::string(CROSTIC_SOURCE_DIR) + "/assets";
        config.checkSkippedDraws = c.check;
        app = std::make_unique<SdlApp>(services, config);
        ASSERT_TRUE(app->Open());
        runtime = std::make_unique<Runtime>(services);
        runtime->RegisterScene("Test", [this, &c](ScreenObject& root) {
            ScreenObject& tile = root.CreateChild("Tile");
            tile.Transform().PlaceFromTopLeft(100, 100, 400, 200);
            tile.AddComponent<Image>().color = Color::Hex(0xD1495B);
            ScreenObject& caption = tile.CreateChild("Caption");
            caption.Transform().Stretch();
            TextLabel::AddTo(caption, u"آرام", 48, FontWeight::Bold, Color::White());
            ScreenObject& writer = root.CreateChild("Writer");
            auto write = [&tile, &c] { c.write(tile); };
            if (c.reports) {
                auto& w = writer.AddComponent<FrameWriter<true>>();
                w.write = write;
                w.atFrame = WRITE_FRAME;
            } else {
                auto& w = writer.AddComponent<FrameWriter<false>>();
                w.write = write;
                w.atFrame = WRITE_FRAME;
            }
        });
        runtime->LoadSceneNow("Test");
        app->Attach(*runtime);
    }
    void TearDown() override {
        runtime.reset();
        app.reset();
    }

    PlatformServices services;
    std::unique_ptr<SdlApp> app;
    std::unique_ptr<Runtime> runtime;
};

TEST_P(SkippedFrameTest, AWriteAfterAnIdleStretchIsDrawnOnItsFrame) {
    const WriteCase& c = GetParam();
    Open(c);
    for (int i = 0; i < 10; ++i) {
        app->Tick();
    }
    const uint64_t drawn = app->FramesDrawn();
    const uint64_t skipped = app->FramesSkipped();
    for (int i = 10; i < WRITE_FRAME - 1; ++i) {
        app->Tick();
    }
    // A writer that does not promise to count its writes keeps every frame busy.
    EXPECT_EQ(app->FramesSkipped() - skipped, c.reports ? WRITE_FRAME - 11u : 0u);
    EXPECT_EQ(app->FramesDrawn(), drawn);
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
    std::string error;
    ASSERT_TRUE(app->ReadFrame(before, error)) << error;
    app->Tick();
    ASSERT_TRUE(app->ReadFrame(after, error)) << error;
    EXPECT_EQ(app->FramesDrawn(), drawn + (c.drawn ? 1u : 0u));
    EXPECT_EQ(before != after, c.drawn);
    EXPECT_EQ(app->SkippedDrawMisses(), c.misses);
    // Then still again.
    const uint64_t drawnAfter = app->FramesDrawn();
    for (int i = 0; i < 5; ++i) {
        app->Tick();
    }
    EXPECT_EQ(app->FramesDrawn(), drawnAfter);
}

Image& TileImage(ScreenObject& tile) {
    return *tile.GetComponent<Image>();
}

INSTANTIATE_TEST_SUITE_P(
    Writes, SkippedFrameTest,
    ::testing::Values(
        WriteCase{"Transform", true, false,
                  [](ScreenObject& t) {
                      t.Transform().localScale = {0.5f, 0.5f};
                  },
                  true, 0},
        WriteCase{"Activity", true, false, [](ScreenObject& t) { t.Find("Caption")->SetActive(false); }, true,
                  0},
        WriteCase{"Text", true, false,
                  [](ScreenObject& t) { t.Find("Caption")->GetComponent<TextLabel>()->SetText(u"روان"); },
                  true, 0},
        WriteCase{"CountedField", true, false,
                  [](ScreenObject& t) { SceneChanges::Set(TileImage(t).color, Color::Hex(0x2EC4B6)); }, true,
                  0},
        WriteCase{"NewChild", true, false,
                  [](ScreenObject& t) {
                      ScreenObject& dot = t.CreateChild("Dot");
                      dot.Transform().sizeDelta = {40, 40};
                      dot.AddComponent<Image>().color = Color::White();
                  },
                  true, 0},
        WriteCase{
            "Tween", true, false,
            [](ScreenObject& t) { Runtime::Instance().Tweens().ColorTo(TileImage(t), Color::White(), 0.0f); },
            true, 0},
        WriteCase{"FieldOfAnUnpromisingBehaviour", false, false,
                  [](ScreenObject& t) { TileImage(t).color = Color::Hex(0x2EC4B6); }, true, 0},
        // A promise broken: the skip leaves the field unseen, and the check finds it.
        WriteCase{"BrokenPromise", true, false,
                  [](ScreenObject& t) { TileImage(t).color = Color::Hex(0x2EC4B6); }, false, 0},
        WriteCase{"BrokenPromiseChecked", true, true,
                  [](ScreenObject& t) { TileImage(t).color = Color::Hex(0x2EC4B6); }, true, 1}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crostic
