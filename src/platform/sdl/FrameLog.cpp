#include "platform/sdl/FrameLog.h"

#include <fmt/format.h>

namespace crostic {

const char* FrameLog::HEADER =
    "frame\twall_ms\tcpu_ms\tupdate_ms\tlayout_ms\tdraw_ms\tredraw\tredrawn_share\trects\tcommands";

bool FrameLog::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    out_.open(file, std::ios::out | std::ios::trunc);
    if (!out_) {
        return false;
    }
    out_ << HEADER << '\n';
    return true;
}

void FrameLog::Write(const FrameRecord& r) {
    if (!out_.is_open()) {
        return;
    }
    const char* redraw = r.redraw == FrameRecord::Redraw::Full      ? "full"
                         : r.redraw == FrameRecord::Redraw::Partial ? "partial"
                                                                    : "none";
    out_ << fmt::format("{0}\t{1:.3f}\t{2:.3f}\t{3:.3f}\t{4:.3f}\t{5:.3f}\t{6}\t{7:.4f}\t{8}\t{9}\n", r.frame,
                        r.wallMs, r.cpuMs, r.updateMs, r.layoutMs, r.drawMs, redraw, r.redrawnShare, r.rects,
                        r.commands);
}

}  // namespace crostic
