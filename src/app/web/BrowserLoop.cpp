#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

extern "C" void crostic_runtime_helpers();

namespace crostic {

namespace {

BrowserLoop::Frame loopFrame;
BrowserLoop::Finish loopFinish;

void OneFrame() {
    const double started = emscripten_get_now();
    const bool goesOn = loopFrame();
    EM_ASM({ Module.crosticFrameDone($0); }, emscripten_get_now() - started);
    if (goesOn) {
        return;
    }
    emscripten_cancel_main_loop();
    const int code = loopFinish();
    EM_ASM({ Module.crosticExited($0); }, code);
}

}  // namespace

void BrowserLoop::Run(Frame frame, Finish finish) {
    crostic_runtime_helpers();
    loopFrame = std::move(frame);
    loopFinish = std::move(finish);
    // 0 frames a second: at the display's rate, from requestAnimationFrame. Simulating an endless
    // loop leaves main here for good.
    emscripten_set_main_loop(OneFrame, 0, 1);
    std::abort();
}

}  // namespace crostic
