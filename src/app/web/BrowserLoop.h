#pragma once

#include <functional>

namespace crostic {

// The browser's side of the app loop. A page may not loop: it is called back once an animation
// frame, so Run hands the frame to the browser and never returns to its caller (whose locals stay
// alive for the loop). When a frame says the game is over, the loop stops, the finish step runs,
// and its exit code is reported to the page (console and title), where a test reads it.
class BrowserLoop {
  public:
    using Frame = std::function<bool()>;
    using Finish = std::function<int()>;

    [[noreturn]] static void Run(Frame frame, Finish finish);
};

}  // namespace crostic
