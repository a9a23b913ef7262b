#include "platform/sdl/SdlApp.h"

#include <optional>

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <vector>

#include "platform/Canvas.h"
#include "platform/DamageRegion.h"
#include "platform/FontTextMeasurer.h"
#include "platform/Log.h"
#include "platform/PicturesFolder.h"
#include "platform/PlatformServices.h"
#include "platform/PreparedWhileHidden.h"
#include "platform/Runtime.h"
#include "platform/ScriptRunner.h"
#include "platform/Utf.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/PngCheck.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlPictureShare.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWorkClock.h"
#include "platform/sdl/SystemLocalClock.h"
#include "platform/sdl/SystemUtcClock.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayouter.h"

namespace crostic {

namespace {

constexpr double HEADLESS_STEP = 1.0 / 60.0;
// A fifth of a second of frames that drew nothing before the window's frame rate is halved:
// short enough that a clock ticking once a second leaves most of the second at half rate.
constexpr int STILL_FRAMES = 12;
constexpr int HEADLESS_WIDTH = 540;
constexpr int HEADLESS_HEIGHT = 960;

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A frame that has taken no longer than this so far has time to spare for work that can wait
// (loading the sound, making hidden panels' pictures).
constexpr double LIGHT_FRAME_MS = 3.0;

bool LightFrameSoFar(uint64_t frameStartTicks) {
    return Seconds(SDL_GetPerformanceCounter() - frameStartTicks) * 1000.0 <= LIGHT_FRAME_MS;
}

}  // namespace

SdlApp::SdlApp(PlatformServices& services, Config config) : services_(services), config_(std::move(config)) {}

SdlApp::~SdlApp() {
    // The services must not point at what is about to go.
    if (services_.audio == audio_.get()) {
        services_ = savedServices_;
    }
    script_.reset();
    drawer_.reset();
    text_.reset();
    if (kept_ != nullptr) {
        SDL_DestroyTexture(kept_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    audio_.reset();
    haptics_.reset();
    IMG_Quit();
    SDL_Quit();
}

void SdlApp::ShowStartProblem(const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "رمز بیت", message.c_str(), nullptr) != 0) {
        Log::Warning("SdlApp: no message box: {0}", SDL_GetError());
    }
}

std::filesystem::path SdlApp::DefaultDataDirectory() {
    char* path = SDL_GetPrefPath("RamzStudio", "ramz-e-beyt");
    if (path == nullptr) {
        return "ramz-e-beyt-data";
    }
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

bool SdlApp::Open() {
    openedAt_ = SDL_GetPerformanceCounter();
    if (config_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Touches arrive as touches, clicks as clicks: neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("SdlApp: SDL couldn't start: {0}", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!CreateOutput()) {
        return false;
    }
    if (!config_.frameLogFile.empty() && !frameLog_.Open(config_.frameLogFile)) {
        Log::Warning("SdlApp: the frame log {0} couldn't be made", config_.frameLogFile.string());
    }

    const std::filesystem::path assets = config_.assetDirectory;
    fonts_ = std::make_unique<FontLibrary>((assets / "fonts").string());
    Log::Info("SdlApp: text in {0}", FontLibrary::FamilyName(fonts_->Family()));
    layouter_ = std::make_unique<TextLayouter>(*fonts_);
    // A small output needs small glyphs: a smaller atlas is quicker to set up.
    const int atlasSide = view_.scale <= 0.6f ? 1024 : GlyphAtlas::DEFAULT_SIDE;
    atlas_ = std::make_unique<GlyphAtlas>(*fonts_, atlasSide, atlasSide);
    measurer_ = std::make_unique<FontTextMeasurer>(*layouter_);
    text_ = std::make_unique<TextRenderer>(renderer_, *layouter_, *atlas_);
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, assets / "icons", text_.get());
    audio_ = std::make_unique<SdlAudio>(assets / "sounds");
    haptics_ = std::make_unique<SdlHaptics>();
    urls_ = std::make_unique<SdlUrlOpener>();
    clock_ = std::make_unique<SystemLocalClock>();
    utcClock_ = std::make_unique<SystemUtcClock>();
    workClock_ = std::make_unique<SdlWorkClock>();
    clipboard_ = std::make_unique<SdlClipboard>();
    std::filesystem::path pictures = config_.picturesDirectory;
    if (pictures.empty()) {
        pictures = PicturesFolder::Find().value_or(std::filesystem::current_path());
    }
    pictures_ = std::make_unique<SdlPictureShare>(*fonts_, *layouter_, assets / "icons", pictures);
    savedServices_ = services_;
    services_.textMeasurer = measurer_.get();
    services_.audio = audio_.get();
    services_.haptics = haptics_.get();
    // Nobody watches a headless run: its links are only logged, never handed to a browser.
    if (!config_.headless) {
        services_.urls = urls_.get();
    }
    services_.localClock = clock_.get();
    services_.utcClock = utcClock_.get();
    services_.workClock = workClock_.get();
    services_.clipboard = clipboard_.get();
    services_.pictures = pictures_.get();
    return true;
}

bool SdlApp::CreateOutput() {
    if (config_.headless) {
        const int w = config_.width > 0 ? config_.width : HEADLESS_WIDTH;
        const int h = config_.height > 0 ? config_.height : HEADLESS_HEIGHT;
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = target_ != nullptr ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        if (renderer_ == nullptr) {
            Log::Error("SdlApp: no off-screen renderer: {0}", SDL_GetError());
            return false;
        }
        keepsFrame_ = true;
        targets_ = true;
        UpdateView();
        return true;
    }
    int w = config_.width;
    int h = config_.height;
    if (w <= 0 || h <= 0) {
        // Portrait, most of the screen's height.
        SDL_Rect usable{0, 0, 1080, 1920};
        SDL_GetDisplayUsableBounds(0, &usable);
        h = std::max(480, usable.h * 85 / 100);
        w = h * 9 / 16;
    }
    window_ = SDL_CreateWindow("رمز بیت", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        Log::Error("SdlApp: no window: {0}", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
    // The game has its own keyboard: a phone's must never come up.
    if (SDL_HasScreenKeyboardSupport() == SDL_TRUE) {
        SDL_StopTextInput();
    }
    // The window's own pixels, when the game draws into them in software, are sent to the screen
    // as they are, never through a GL texture of the whole window (set before anything makes them).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) {
        Log::Info("SdlApp: no accelerated renderer ({0}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        Log::Error("SdlApp: no renderer: {0}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        keepsFrame_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        Log::Info("SdlApp: drawing with {0}", info.name);
    }
    const bool software = keepsFrame_;
    if (software || RasterisesOnCpu()) {
        // SDL's software renderer, or a GL drawing on the processor, sends the whole window
        // every frame; our own software renderer on the window's pixels sends only what changed.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (MakeSurfaceRenderer()) {
            Log::Info("SdlApp: drawing on the processor, in software into the window");
        } else {
            renderer_ =
                SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
            if (renderer_ == nullptr) {
                Log::Error("SdlApp: no renderer: {0}", SDL_GetError());
                return false;
            }
        }
    }
    UpdateView();
    return true;
}

bool SdlApp::RasterisesOnCpu() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (renderer.find(cpu) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool SdlApp::MakeSurfaceRenderer() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        return false;
    }
    renderer_ = renderer;
    windowSurface_ = true;
    keepsFrame_ = true;
    targets_ = true;
    return true;
}

void SdlApp::RemakeSurfaceRenderer() {
    // A resized window has new pixels: the renderer drawing into them and its textures go.
    const bool drawing = drawer_ != nullptr;
    drawer_.reset();
    text_.reset();
    if (kept_ != nullptr) {
        SDL_DestroyTexture(kept_);
        kept_ = nullptr;
    }
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (!MakeSurfaceRenderer()) {
        Log::Error("SdlApp: the window's pixels couldn't be drawn into: {0}", SDL_GetError());
        quit_ = true;
        return;
    }
    if (drawing) {
        text_ = std::make_unique<TextRenderer>(renderer_, *layouter_, *atlas_);
        drawer_ =
            std::make_unique<DrawListRenderer>(renderer_, config_.assetDirectory / "icons", text_.get());
    }
}

void SdlApp::UpdateView() {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    int winW = outW;
    int winH = outH;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &winW, &winH);
    }
    view_ = CanvasView::Fit(outW, outH, winW, winH);
    if (runtime_ != nullptr && runtime_->CanvasSize() != view_.canvas) {
        runtime_->SetCanvasSize(view_.canvas);
    }
    redraw_ = true;
    if ((!keepsFrame_ || config_.keptTexture) && targets_ && !MakeKeptTexture()) {
        Log::Info("SdlApp: no texture to keep frames in ({0}); every frame is drawn whole", SDL_GetError());
    }
}

bool SdlApp::MakeKeptTexture() {
    if (kept_ != nullptr) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(kept_, nullptr, nullptr, &w, &h);
        if (w == view_.outputWidth && h == view_.outputHeight) {
            return true;
        }
        SDL_DestroyTexture(kept_);
    }
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              view_.outputWidth, view_.outputHeight);
    if (kept_ == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    return true;
}

void SdlApp::Attach(Runtime& runtime) {
    runtime_ = &runtime;
    // The first scene is built on the canvas of the output's shape.
    runtime.SetCanvasSize(view_.canvas);
    runtime.CheckSkippedLayouts(config_.checkSkippedDraws);
    lastFrameAt_ = SDL_GetPerformanceCounter();
    nextFrameAt_ = lastFrameAt_;
    if (!config_.scriptFile.empty()) {
        script_ = std::make_unique<ScriptRunner>(runtime, *this, std::cout, std::cerr);
        script_->RegisterCommand("expect-png", PngCheck::Expect);
        if (!script_->LoadFile(config_.scriptFile)) {
            exitCode_ = 1;
            quit_ = true;
        }
    }
}

void SdlApp::Pointer(PointerEvent::Type type, float windowX, float windowY) {
    runtime_->GetInput().QueuePointer({type, view_.WindowToCanvas({windowX, windowY}), 0});
}

void SdlApp::Handle(const SDL_Event& e) {
    Input& input = runtime_->GetInput();
    SceneChanges::Mark();
    wakeNow_ = wakeNow_ || stillFrames_ >= STILL_FRAMES;
    stillFrames_ = 0;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_) {
                paused_ = true;
                runtime_->RaisePause(true);
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // What the kept texture held is gone.
            redraw_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) {
                paused_ = false;
                runtime_->RaisePause(false);
            }
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime_->RaiseFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    runtime_->RaiseFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!paused_) {
                        paused_ = true;
                        runtime_->RaisePause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (paused_) {
                        paused_ = false;
                        runtime_->RaisePause(false);
                    }
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (windowSurface_) {
                        RemakeSurfaceRenderer();
                    }
                    UpdateView();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                pointerDown_ = true;
                Pointer(PointerEvent::Type::Down, static_cast<float>(e.button.x),
                        static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && pointerDown_) {
                Pointer(PointerEvent::Type::Move, static_cast<float>(e.motion.x),
                        static_cast<float>(e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                Pointer(PointerEvent::Type::Up, static_cast<float>(e.button.x),
                        static_cast<float>(e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger plays: the first one down until it lifts.
            int winW = view_.outputWidth;
            int winH = view_.outputHeight;
            if (window_ != nullptr) {
                SDL_GetWindowSize(window_, &winW, &winH);
            }
            const float x = e.tfinger.x * static_cast<float>(winW);
            const float y = e.tfinger.y * static_cast<float>(winH);
            if (e.type == SDL_FINGERDOWN && !fingerDown_ && !pointerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                Pointer(PointerEvent::Type::Down, x, y);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    Pointer(PointerEvent::Type::Move, x, y);
                } else if (e.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    Pointer(PointerEvent::Type::Up, x, y);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat == 0) {
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        input.QueueKey(Key::Back);
                        break;
                    case SDLK_LEFT:
                        input.QueueKey(Key::Left);
                        break;
                    case SDLK_RIGHT:
                        input.QueueKey(Key::Right);
                        break;
                    case SDLK_UP:
                        input.QueueKey(Key::Up);
                        break;
                    case SDLK_DOWN:
                        input.QueueKey(Key::Down);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        input.QueueKey(Key::Enter);
                        break;
                    case SDLK_BACKSPACE:
                        input.QueueKey(Key::Backspace);
                        break;
                    default:
                        break;
                }
            }
            break;
        case SDL_TEXTINPUT:
            input.QueueText(ToUtf16(e.text.text));
            break;
        default:
            break;
    }
}

void SdlApp::PumpEvents(int timeoutMs) {
    SDL_Event e;
    if (timeoutMs > 0 && SDL_WaitEventTimeout(&e, timeoutMs) == 1) {
        Handle(e);
    }
    while (SDL_PollEvent(&e) == 1) {
        Handle(e);
    }
}

bool SdlApp::Tick() {
    if (runtime_ == nullptr || quit_) {
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A script in the page steps the game by fixed frames, as a headless run does, so that it
    // plays the same however slowly the browser draws.
    const bool fixedStep = config_.headless || script_ != nullptr;
#else
    const bool fixedStep = config_.headless;
#endif
    if (fixedStep) {
        PumpEvents(0);
        RunFrame(HEADLESS_STEP);
    } else {
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const int rate = std::clamp(runtime_->GetClock().targetFrameRate, 1, 240);
        const uint64_t fullPeriod = frequency / static_cast<uint64_t>(rate);
        const uint64_t period = stillFrames_ >= STILL_FRAMES ? 2 * fullPeriod : fullPeriod;
        uint64_t now = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
        // The browser calls once an animation frame, a little early or late: a frame due within
        // half a period runs now, and nothing ever waits (waiting would freeze the page).
        if (now + period / 2 >= nextFrameAt_) {
            now = std::max(now, nextFrameAt_);
        }
        PumpEvents(0);
#else
        if (now < nextFrameAt_) {
            const uint64_t waitMs = (nextFrameAt_ - now) * 1000 / frequency;
            PumpEvents(static_cast<int>(std::max<uint64_t>(1, waitMs)));
            now = SDL_GetPerformanceCounter();
        } else {
            PumpEvents(0);
        }
#endif
        if (wakeNow_) {
            wakeNow_ = false;
            nextFrameAt_ = std::min(nextFrameAt_, now);
        }
        if (now >= nextFrameAt_ && !quit_) {
            // A late frame resets the schedule rather than racing to catch up.
            nextFrameAt_ = now - nextFrameAt_ > period ? now + period : nextFrameAt_ + period;
            RunFrame(Seconds(now - lastFrameAt_));
            lastFrameAt_ = now;
            if (stillFrames_ == 0) {
                nextFrameAt_ = std::min(nextFrameAt_, now + fullPeriod);
            }
        }
    }
    if (runtime_->QuitRequested()) {
        quit_ = true;
    }
    if (config_.frames >= 0 && framesRun_ >= static_cast<uint64_t>(config_.frames)) {
        quit_ = true;
    }
    if (script_ && script_->Finished()) {
        quit_ = true;
    }
    return !quit_;
}

void SdlApp::RunFrame(double delta) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const std::clock_t startCpu = std::clock();
    FrameRecord record;
    if (script_) {
        script_->Step();
    }
    runtime_->FrameUpdate(delta);
    const uint64_t updated = SDL_GetPerformanceCounter();
    runtime_->FrameLayout();
    const uint64_t laidOut = SDL_GetPerformanceCounter();
    ++framesRun_;
    record.updateMs = Seconds(updated - start) * 1000.0;
    record.layoutMs = Seconds(laidOut - updated) * 1000.0;
    // Nothing written since the last list was built: it is this frame's list too.
    const bool untouched = SceneChanges::Count() == builtAt_ && !redraw_;
    if (untouched && !config_.checkSkippedDraws) {
        ++framesSkipped_;
        record.commands = lastList_.Commands().size();
        record.drawMs = Seconds(SDL_GetPerformanceCounter() - laidOut) * 1000.0;
        stillFrames_ = std::min(stillFrames_ + 1, STILL_FRAMES);
        LoadAudio(start);
        PrepareHidden(start);
        LogFrame(record, start, startCpu);
        return;
    }
    builtAt_ = SceneChanges::Count();
    DrawList list = DrawList::Build({&runtime_->SceneRoot(), &runtime_->PersistentRoot()});
    record.commands = list.Commands().size();
    if (untouched) {
        ++framesSkipped_;
        if (list != lastList_) {
            ++skippedDrawMisses_;
            Log::Error("A frame skipped as untouched would have drawn something");
        }
    }
    if (redraw_ || list != lastList_) {
        const std::optional<std::vector<SDL_Rect>> damage = redraw_ ? std::nullopt : Damage(list);
        lastList_ = std::move(list);
        Draw(damage ? &*damage : nullptr, true);
        Present();
        record.redraw = damage ? FrameRecord::Redraw::Partial : FrameRecord::Redraw::Full;
        record.rects = damage ? static_cast<int>(damage->size()) : 1;
        double area = 0.0;
        for (const SDL_Rect& r : damage ? *damage : std::vector<SDL_Rect>{}) {
            area += static_cast<double>(r.w) * r.h;
        }
        const double output = static_cast<double>(view_.outputWidth) * view_.outputHeight;
        record.redrawnShare = damage ? area / std::max(1.0, output) : 1.0;
    }
    record.drawMs = Seconds(SDL_GetPerformanceCounter() - laidOut) * 1000.0;
    stillFrames_ = record.redraw == FrameRecord::Redraw::None ? std::min(stillFrames_ + 1, STILL_FRAMES) : 0;
    LoadAudio(start);
    PrepareHidden(start);
    LogFrame(record, start, startCpu);
}

void SdlApp::LoadAudio(uint64_t frameStartTicks) {
    // The sound is made ready a piece a frame (its library, the device, then one effect a
    // frame), after the frame is shown, once the first screen is complete, and only in a frame
    // that took little time: loading the library alone takes about ten milliseconds.
    if (audioToLoad_ && audio_ && framesRun_ > 1 && launched_ && LightFrameSoFar(frameStartTicks)) {
        audioToLoad_ = audio_->LoadNext();
    }
}

void SdlApp::PrepareHidden(uint64_t frameStartTicks) {
    // Only in a light frame; preparing then makes at most one large texture and starts none past
    // its own budget.
    constexpr double PREPARE_MS = 2.0;
    if (runtime_ == nullptr || drawer_ == nullptr) {
        return;
    }
    if (runtime_->SceneLoads() != preparedSceneLoads_ || view_.outputWidth != preparedWidth_ ||
        view_.outputHeight != preparedHeight_) {
        preparedSceneLoads_ = runtime_->SceneLoads();
        preparedWidth_ = view_.outputWidth;
        preparedHeight_ = view_.outputHeight;
        toPrepare_ = true;
    }
    if (!toPrepare_ || !LightFrameSoFar(frameStartTicks)) {
        return;
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    std::vector<const ScreenObject*> hidden;
    std::vector<const ScreenObject*> open{&runtime_->SceneRoot(), &runtime_->PersistentRoot()};
    while (!open.empty()) {
        const ScreenObject* object = open.back();
        open.pop_back();
        if (!object->ActiveInHierarchy() && object->GetComponent<PreparedWhileHidden>() != nullptr) {
            hidden.push_back(object);
            continue;
        }
        for (int i = 0; i < object->ChildCount(); ++i) {
            open.push_back(object->Child(i));
        }
    }
    for (const ScreenObject* panel : hidden) {
        const double left = PREPARE_MS - Seconds(SDL_GetPerformanceCounter() - start) * 1000.0;
        if (left <= 0.0 || !drawer_->Prepare(DrawList::BuildAsShown(*panel), view_, left)) {
            return;
        }
    }
    toPrepare_ = false;
}

void SdlApp::LogFrame(FrameRecord& record, uint64_t startTicks, std::clock_t startCpu) {
    record.frame = framesRun_;
    record.wallMs = Seconds(SDL_GetPerformanceCounter() - startTicks) * 1000.0;
    record.cpuMs = static_cast<double>(std::clock() - startCpu) * 1000.0 / CLOCKS_PER_SEC;
    lastFrame_ = record;
    frameLog_.Write(record);
}

std::optional<std::vector<SDL_Rect>> SdlApp::Damage(const DrawList& list) const {
    // Only an output that still holds the last frame can be drawn over in part.
    if (!keepsFrame_ && kept_ == nullptr) {
        return std::nullopt;
    }
    DamageRegion region(Rect{0.0f, 0.0f, view_.canvas.x, view_.canvas.y});
    // Text lands where its glyphs are placed, well inside what its box and font size allow.
    auto bounds = [this](const DrawCommand& cmd) {
        if (cmd.kind == DrawCommand::Kind::Text && text_) {
            return view_.PixelToCanvasRect(text_->InkBounds(cmd, view_));
        }
        return DrawList::Bounds(cmd);
    };
    if (!list.ChangedAreas(lastList_, region, bounds)) {
        return std::nullopt;
    }
    // Past half the canvas, one whole redraw is cheaper than clipping every command.
    if (region.Area() * 2.0f >= view_.canvas.x * view_.canvas.y) {
        return std::nullopt;
    }
    std::vector<SDL_Rect> out;
    for (const Rect& area : region.Rects()) {
        const Rect px = view_.CanvasToPixelRect(area);
        const int x0 = std::max(0, static_cast<int>(std::floor(px.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(px.y)));
        const int x1 = std::min(view_.outputWidth, static_cast<int>(std::ceil(px.x + px.width)));
        const int y1 = std::min(view_.outputHeight, static_cast<int>(std::ceil(px.y + px.height)));
        if (x1 > x0 && y1 > y0) {
            out.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
        }
    }
    return out;
}

void SdlApp::Draw(const std::vector<SDL_Rect>* damage, bool spread) {
    presentRects_.clear();
    if (damage != nullptr) {
        presentRects_ = *damage;
    }
    // Never more than a few frames in a row: two large animated textures would otherwise keep
    // deferring each other and every frame would be drawn whole.
    constexpr int MAX_SPREAD_FRAMES = 6;
    const int large = !spread || spreadFrames_ >= MAX_SPREAD_FRAMES ? -1 : framesDrawn_ == 0 ? 0 : 1;
    // Until the first screen is complete, a frame also stops making pictures after a while: the
    // launch shows the menu built from the back over a few quick frames. Later screens keep
    // what the last frame showed, so they are never cut short.
    constexpr double LAUNCH_FRAME_MS = 5.0;
    const double drawMs = launched_ ? -1.0 : LAUNCH_FRAME_MS;
    if (kept_ != nullptr) {
        SDL_SetRenderTarget(renderer_, kept_);
        drawer_->Draw(lastList_, view_, damage, large, drawMs);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    } else {
        drawer_->Draw(lastList_, view_, damage, large, drawMs);
    }
    redraw_ = drawer_->Deferred();
    launched_ = launched_ || (spread && !redraw_);
    spreadFrames_ = redraw_ ? spreadFrames_ + 1 : 0;
    ++framesDrawn_;
    if (damage != nullptr) {
        ++framesDrawnInPart_;
    }
}

SdlApp::CacheSizes SdlApp::Caches() const {
    CacheSizes sizes;
    if (drawer_) {
        sizes.textures = drawer_->Textures().Bytes();
        sizes.textureCount = drawer_->Textures().Size();
        sizes.stretched = drawer_->StretchedBytes();
    }
    if (atlas_) {
        sizes.glyphAtlas =
            static_cast<std::size_t>(atlas_->Width()) * static_cast<std::size_t>(atlas_->Height()) * 4u;
    }
    return sizes;
}

void SdlApp::RedrawWhole() {
    Draw();
    Present();
}

bool SdlApp::ReadFrame(std::vector<std::uint32_t>& pixels, std::string& error) {
    if (kept_ != nullptr) {
        SDL_SetRenderTarget(renderer_, kept_);
    }
    pixels.assign(static_cast<size_t>(view_.outputWidth) * static_cast<size_t>(view_.outputHeight), 0u);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           view_.outputWidth * 4) == 0;
    if (!read) {
        error = SDL_GetError();
    }
    if (kept_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    return read;
}

void SdlApp::Present() {
    SDL_RenderPresent(renderer_);
    if (windowSurface_) {
        if (presentRects_.empty()) {
            SDL_UpdateWindowSurface(window_);
        } else {
            SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(),
                                         static_cast<int>(presentRects_.size()));
        }
    }
    if (!reportedFirstFrame_) {
        reportedFirstFrame_ = true;
        // The wall-clock time lets a launcher measure the whole cold start from the process's
        // beginning.
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        Log::Info("SdlApp: first frame presented {0:.1f} ms after SDL started (unix time {1} ms)",
                  Seconds(SDL_GetPerformanceCounter() - openedAt_) * 1000.0, wall.count());
    }
}

bool SdlApp::ReadPixels(SDL_Surface*& out, std::string& error) {
    out = SDL_CreateRGBSurfaceWithFormat(0, view_.outputWidth, view_.outputHeight, 32,
                                         SDL_PIXELFORMAT_ABGR8888);
    if (out == nullptr) {
        error = SDL_GetError();
        return false;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out->pixels, out->pitch) != 0) {
        error = SDL_GetError();
        SDL_FreeSurface(out);
        out = nullptr;
        return false;
    }
    return true;
}

bool SdlApp::Shot(const std::string& file, std::string& error) {
    if (renderer_ == nullptr) {
        error = "there is no picture";
        return false;
    }
    // The window keeps no readable copy of what it shows, so the last frame is drawn again and
    // read back before it is presented.
    Draw();
    SDL_Surface* pixels = nullptr;
    const bool read = ReadPixels(pixels, error);
    Present();
    if (!read) {
        return false;
    }
    const std::filesystem::path path(file);
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    const bool saved = IMG_SavePNG(pixels, file.c_str()) == 0;
    if (!saved) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(pixels);
    if (saved) {
        Log::Info("Screenshot saved to {0}", file);
    }
    return saved;
}

int SdlApp::Finish() {
    if (runtime_ != nullptr) {
        runtime_->RaiseQuit();
    }
    if (!config_.screenshotFile.empty()) {
        std::string error;
        if (!Shot(config_.screenshotFile.string(), error)) {
            Log::Error("SdlApp: the screenshot couldn't be saved: {0}", error);
            exitCode_ = 1;
        }
    }
    if (const int missed = runtime_ != nullptr ? runtime_->SkippedLayoutMisses() : 0;
        skippedDrawMisses_ > 0 || missed > 0) {
        std::cerr << skippedDrawMisses_ << " frame(s) skipped as untouched had changed, and " << missed
                  << " layout pass(es)\n";
        exitCode_ = 1;
    }
    if (script_ && script_->FailureCount() > 0) {
        std::cerr << script_->FailureCount() << " line(s) of the script failed\n";
        exitCode_ = 1;
    }
    // A game that quits on its own (the back key in the menu) leaves the script's last lines
    // unchecked: that is a failure, not a pass.
    if (script_ && !script_->Finished()) {
        std::cerr << "the game ended before its script did\n";
        exitCode_ = 1;
    }
    // The script hands the runtime's services back while the runtime still exists.
    script_.reset();
    runtime_ = nullptr;
    return exitCode_;
}

}  // namespace crostic
