#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/TempDir.h"

namespace crostic {
namespace {

// Writes down the app callbacks, the back key and typed text it sees.
class Journal : public ComponentOf<Journal, Behaviour> {
  public:
    std::vector<std::string>* lines = nullptr;
    void Update() override {
        Input& input = Runtime::Instance().GetInput();
        if (input.GetKeyDown(Key::Back)) {
            lines->push_back("back");
        }
        if (!input.TypedText().empty()) {
            lines->push_back("typed");
        }
    }
    void OnApplicationFocus(bool focus) override { lines->push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { lines->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { lines->push_back("quit"); }
};

// The app headless at 540 x 960 (half the canvas), a button at canvas (100, 100, 400, 200), so
// at output pixels (50, 810) to (250, 910).
class SdlAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SdlApp::Config config;
        config.headless = true;
        config.width = 540;
        config.height = 960;
        config.assetDirectory = std::string(CROSTIC_SOURCE_DIR) + "/assets";
        app = std::make_unique<SdlApp>(services, config);
        ASSERT_TRUE(app->Open());
        runtime = std::make_unique<Runtime>(services);
        runtime->RegisterScene("Test", [this](ScreenObject& root) {
            ScreenObject& button = root.CreateChild("Button");
            button.Transform().anchorMin = button.Transform().anchorMax = {0, 0};
            button.Transform().pivot = {0, 0};
            button.Transform().anchoredPosition = {100, 100};
            button.Transform().sizeDelta = {400, 200};
            button.AddComponent<Image>().color = Color::Hex(0x2EC4B6);
            button.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
            root.CreateChild("Journal").AddComponent<Journal>().lines = &journal;
        });
        runtime->LoadSceneNow("Test");
        app->Attach(*runtime);
    }
    void TearDown() override {
        runtime.reset();
        app.reset();
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 540.0f;
        e.tfinger.y = y / 960.0f;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    PlatformServices services;
    std::unique_ptr<SdlApp> app;
    std::unique_ptr<Runtime> runtime;
    std::vector<std::string> journal;
    int clicks = 0;
};

TEST_F(SdlAppTest, ClicksAndTouchesOnTheButtonClickItOnce) {
    app->Tick();
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 150, 860));
    Push(Mouse(SDL_MOUSEBUTTONUP, 150, 860));
    app->Tick();
    EXPECT_EQ(clicks, 1);
    // A release outside is no click.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 150, 860));
    app->Tick();
    Push(Mouse(SDL_MOUSEBUTTONUP, 400, 300));
    app->Tick();
    EXPECT_EQ(clicks, 1);
    // A touch, and the mouse events the system makes up from it, count once.
    Push(Finger(SDL_FINGERDOWN, 150, 860, 7));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 150, 860, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERUP, 150, 860, 7));
    Push(Mouse(SDL_MOUSEBUTTONUP, 150, 860, SDL_TOUCH_MOUSEID));
    app->Tick();
    EXPECT_EQ(clicks, 2);
    // Outside the letterboxed canvas's button: nothing.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 860));
    Push(Mouse(SDL_MOUSEBUTTONUP, 30, 860));
    app->Tick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlAppTest, KeysTextWindowEventsAndQuitReachTheGame) {
    app->Tick();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    key.key.keysym.sym = SDLK_AC_BACK;
    app->Tick();
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ب", sizeof(text.text.text));
    Push(text);
    app->Tick();
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(app->Tick());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(app->Tick());
    EXPECT_EQ(app->Finish(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"back", "back", "typed", "blur", "pause", "resume", "focus",
                                                 "quit"}));
}

TEST_F(SdlAppTest, AnUnchangedFrameIsNotDrawnAgainAndAShotSavesThePicture) {
    for (int i = 0; i < 3; ++i) {
        app->Tick();
    }
    const uint64_t drawn = app->FramesDrawn();
    for (int i = 0; i < 10; ++i) {
        app->Tick();
    }
    EXPECT_EQ(app->FramesRun(), 13u);
    EXPECT_EQ(app->FramesDrawn(), drawn);
    // Pressing the button changes its look: drawn once, then still again.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 150, 860));
    app->Tick();
    app->Tick();
    EXPECT_EQ(app->FramesDrawn(), drawn + 1);

    TempDir dir;
    const std::string file = (dir.Path() / "shots" / "frame.png").string();
    std::string error;
    ASSERT_TRUE(app->Shot(file, error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + 860 * rgba->pitch + 150 * 4;
    // The pressed button's turquoise, tinted darker.
    EXPECT_LT(pixel[0], 80);
    EXPECT_GT(pixel[1], 120);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // A folder that cannot be made: the failure is reported, not thrown.
    std::ofstream(dir.Path() / "taken") << "a file, not a folder";
    EXPECT_FALSE(app->Shot((dir.Path() / "taken" / "frame.png").string(), error));
    EXPECT_FALSE(error.empty());
}

// The program's own order: the runtime lives in a narrower scope than the app and goes first, so
// after Finish nothing the app keeps may still refer to it (the script swaps the sound output of
// the runtime's services and puts it back when it goes).
TEST(SdlAppExit, FinishLetsGoOfTheScriptSoTheRuntimeMayGoFirst) {
    TempDir dir;
    const std::filesystem::path script = dir.Path() / "script.txt";
    std::ofstream(script) << "frames 2\n";
    PlatformServices services;
    SdlApp::Config config;
    config.headless = true;
    config.assetDirectory = std::string(CROSTIC_SOURCE_DIR) + "/assets";
    config.scriptFile = script;
    SdlApp app(services, config);
    ASSERT_TRUE(app.Open());
    AudioOutput* const platformAudio = services.audio;
    {
        Runtime runtime(services);
        runtime.RegisterScene("Empty", [](ScreenObject&) {});
        runtime.LoadSceneNow("Empty");
        app.Attach(runtime);
        EXPECT_NE(services.audio, platformAudio);
        while (app.Tick()) {
        }
        EXPECT_EQ(app.Finish(), 0);
        EXPECT_EQ(services.audio, platformAudio);
    }
    EXPECT_FALSE(app.Tick());
}

}  // namespace
}  // namespace crostic
