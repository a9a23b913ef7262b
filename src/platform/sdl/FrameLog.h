#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace crostic {

// What one frame cost, as the program measured it (milliseconds).
struct FrameRecord {
    enum class Redraw { None, Partial, Full };
    std::uint64_t frame = 0;
    double wallMs = 0.0;
    double cpuMs = 0.0;
    double updateMs = 0.0;  // automation, input, behaviours, routines, tweens
    double layoutMs = 0.0;  // scroll views, layout, destroys, scene loads
    double drawMs = 0.0;    // draw list, comparison, drawing and presenting
    Redraw redraw = Redraw::None;
    double redrawnShare = 0.0;  // of the output's pixels
    int rects = 0;
    std::size_t commands = 0;
};

// A tab-separated table of every frame's costs, one line a frame after a header line, for
// anyone measuring a session (--frame-log FILE).
class FrameLog {
  public:
    // False (and nothing written later) when the file cannot be made.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return out_.is_open(); }
    void Write(const FrameRecord& record);

    static const char* HEADER;

  private:
    std::ofstream out_;
};

}  // namespace crostic
