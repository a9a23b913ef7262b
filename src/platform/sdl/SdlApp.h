#pragma once

#include <SDL.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/PlatformServices.h"
#include "platform/ScriptHooks.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/FrameLog.h"

namespace crostic {

class DrawListRenderer;
class FontLibrary;
class FontTextMeasurer;
class GlyphAtlas;
class Runtime;
class ScriptRunner;
class SdlAudio;
class SdlClipboard;
class SdlPictureShare;
class SdlHaptics;
class SdlUrlOpener;
class SystemLocalClock;
class SystemUtcClock;
class SdlWorkClock;
class TextLayouter;
class TextRenderer;

// The game on SDL: a resizable window showing the canvas (landscape while the window is wider than
// tall, portrait otherwise) letterboxed and HiDPI-aware
// (or, headless, an off-screen software target with the dummy drivers), sound, vibration, links,
// the local clock, text measurement, and the frame loop. The platform calls Tick until it says
// stop; each tick handles the window's events, and when a frame is due runs automation, the
// runtime's frame and builds the draw list. A frame whose draw list equals the last one is not
// drawn again: the window keeps its image, so an idle screen costs almost nothing. A frame that
// changed only here and there repaints just those areas: the software output keeps the last
// frame; an accelerated renderer draws into a kept texture that is copied to the window; where
// the GL itself draws on the processor, the game draws in software into the window's pixels and
// sends the window only the areas that changed. Windowed,
// time is real and the tick sleeps in the event queue until the next frame is due; headless,
// every tick is one frame of exactly 1/60 s.
class SdlApp : public ScriptHooks {
  public:
    struct Config {
        bool headless = false;
        int width = 0;  // output (headless) or first window size; 0 picks one
        int height = 0;
        std::filesystem::path assetDirectory;  // icons/, sounds/, fonts/
        std::filesystem::path screenshotFile;  // saved from the last frame at the end
        std::filesystem::path scriptFile;
        int frames = -1;                     // stop after this many frames when not negative
        std::filesystem::path frameLogFile;  // every frame's costs (FrameLog), when set
        // Draws through a kept texture even where the output keeps its frame itself, as an
        // accelerated renderer does (tests of that path).
        bool keptTexture = false;
        // The pictures folder shared pictures are saved in; empty: the desktop's own.
        std::filesystem::path picturesDirectory;
        // Builds the draw list and lays out even on frames nothing touched, and counts (and logs)
        // those where skipping would have missed a change (tests and scripted runs).
        bool checkSkippedDraws = false;
    };

    SdlApp(PlatformServices& services, Config config);
    ~SdlApp() override;
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Starts SDL and puts the app's services in place; false (logged) when there is no video.
    bool Open();
    // Runs with this runtime (its first scene already loaded), and its script if there is one.
    void Attach(Runtime& runtime);
    // One pass of the loop; false once the program should end (Finish then).
    bool Tick();
    // Raises quit, saves the screenshot if one was asked for, then lets go of the runtime and of
    // everything that refers to it (the script), so the runtime may go before the app; the
    // program's exit code.
    int Finish();

    bool Shot(const std::string& file, std::string& error) override;
    // The last frame's pixels (0xAARRGGBB, row by row) as they are, without drawing it again.
    bool ReadFrame(std::vector<std::uint32_t>& pixels, std::string& error);
    // Draws the last frame again in full and shows it.
    void RedrawWhole();

    // Tells the player in a message box why the game cannot start (a broken install); nothing
    // when there is no display.
    static void ShowStartProblem(const std::string& message);

    // The persistent data folder SDL picks for the game on this device.
    static std::filesystem::path DefaultDataDirectory();

    uint64_t FramesRun() const { return framesRun_; }
    uint64_t FramesDrawn() const { return framesDrawn_; }
    uint64_t FramesDrawnInPart() const { return framesDrawnInPart_; }
    // Frames that found nothing written since the last draw list (SceneChanges) and so built
    // none, drew nothing; with checkSkippedDraws, those whose list had changed after all.
    uint64_t FramesSkipped() const { return framesSkipped_; }
    uint64_t SkippedDrawMisses() const { return skippedDrawMisses_; }
    // What the drawing caches hold, in bytes (textures of shapes and icons, their count, stretched
    // copies, the glyph atlas's texture).
    struct CacheSizes {
        std::size_t textures = 0;
        std::size_t textureCount = 0;
        std::size_t stretched = 0;
        std::size_t glyphAtlas = 0;
    };
    CacheSizes Caches() const;
    // What the last frame cost and redrew.
    const FrameRecord& LastFrame() const { return lastFrame_; }

  private:
    bool CreateOutput();
    void UpdateView();
    void PumpEvents(int timeoutMs);
    void Handle(const SDL_Event& event);
    void Pointer(PointerEvent::Type type, float windowX, float windowY);
    void RunFrame(double delta);
    // The output areas that must be drawn again, or nothing for the whole frame.
    std::optional<std::vector<SDL_Rect>> Damage(const DrawList& list) const;
    // Draws the last list; a frame of the loop may spread its texture making over the next
    // frames (drawn whole until it is done): the very first one makes no large texture, so that
    // the game shows at once, and later ones one each; until the first screen is complete, a
    // frame also makes nothing more after a few milliseconds of drawing.
    void Draw(const std::vector<SDL_Rect>* damage = nullptr, bool spread = false);
    bool MakeKeptTexture();
    bool RasterisesOnCpu() const;
    bool MakeSurfaceRenderer();
    void RemakeSurfaceRenderer();
    void Present();
    bool ReadPixels(SDL_Surface*& out, std::string& error);
    void LogFrame(FrameRecord& record, uint64_t startTicks, std::clock_t startCpu);
    void LoadAudio(uint64_t frameStartTicks);
    // In a frame that took little time, makes part of the pictures of the scene's hidden panels
    // that will be shown all at once (PreparedWhileHidden), until all of them are made.
    void PrepareHidden(uint64_t frameStartTicks);

    PlatformServices& services_;
    PlatformServices savedServices_;
    Config config_;
    Runtime* runtime_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless output
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* kept_ = nullptr;  // the last frame, for renderers whose output does not keep it
    CanvasView view_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextLayouter> layouter_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<FontTextMeasurer> measurer_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlHaptics> haptics_;
    std::unique_ptr<SdlUrlOpener> urls_;
    std::unique_ptr<SystemLocalClock> clock_;
    std::unique_ptr<SystemUtcClock> utcClock_;
    std::unique_ptr<SdlWorkClock> workClock_;
    std::unique_ptr<SdlClipboard> clipboard_;
    std::unique_ptr<SdlPictureShare> pictures_;
    std::unique_ptr<ScriptRunner> script_;
    FrameLog frameLog_;
    FrameRecord lastFrame_;
    DrawList lastList_;
    bool keepsFrame_ = false;             // the renderer's output holds the last frame (software)
    bool targets_ = false;                // the renderer can draw into textures
    bool audioToLoad_ = true;             // the sound is still being made ready
    bool windowSurface_ = false;          // drawing in software into the window's own pixels
    std::vector<SDL_Rect> presentRects_;  // what the last drawing changed (empty: all of it)
    bool redraw_ = true;
    int spreadFrames_ = 0;  // whole frames in a row that left textures for later
    bool quit_ = false;
    bool paused_ = false;
    bool pointerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    int exitCode_ = 0;
    uint64_t framesRun_ = 0;
    uint64_t framesDrawn_ = 0;
    uint64_t framesDrawnInPart_ = 0;
    uint64_t framesSkipped_ = 0;
    uint64_t skippedDrawMisses_ = 0;
    uint64_t builtAt_ = 0;  // SceneChanges when lastList_ was built
    uint64_t openedAt_ = 0;
    uint64_t lastFrameAt_ = 0;
    uint64_t nextFrameAt_ = 0;
    // A window left alone on a still screen runs its frames at half rate; any event or drawn
    // frame brings back the full rate at once.
    int stillFrames_ = 0;   // frames in a row that drew nothing, with no event between
    bool wakeNow_ = false;  // an event came while the rate was halved: the next frame is due
    bool reportedFirstFrame_ = false;
    // What the hidden panels were last prepared for: the scene built, the output's size.
    int preparedSceneLoads_ = -1;
    int preparedWidth_ = 0;
    int preparedHeight_ = 0;
    bool toPrepare_ = false;
    bool launched_ = false;  // a frame of the loop has drawn a screen complete
};

}  // namespace crostic
