#include "app/Options.h"

#include <charconv>

namespace crostic {

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir" || a == "--content" || a == "--settings" || a == "--script" ||
                   a == "--screenshot" || a == "--scene" || a == "--frame-log" || a == "--ad-answer" ||
                   a == "--pictures-dir") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (a == "--data-dir") {
                o.dataDir = v;
            } else if (a == "--content") {
                o.contentDir = v;
            } else if (a == "--settings") {
                o.settingsFile = v;
            } else if (a == "--script") {
                o.scriptFile = v;
            } else if (a == "--screenshot") {
                o.screenshotFile = v;
            } else if (a == "--frame-log") {
                o.frameLogFile = v;
            } else if (a == "--ad-answer") {
                o.adAnswer = v;
            } else if (a == "--pictures-dir") {
                o.picturesDir = v;
            } else {
                o.scene = v;
            }
        } else if (a == "--frames") {
            if (!value(v)) {
                return std::nullopt;
            }
            int n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--size") {
            if (!value(v)) {
                return std::nullopt;
            }
            const size_t x = v.find('x');
            int w = 0;
            int h = 0;
            const bool ok =
                x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
                std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ptr == v.data() + v.size();
            if (!ok || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels, such as 540x960";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

std::string Options::Usage() {
    return "Usage: crostic [options]\n"
           "  --data-dir DIR      persistent data (preferences, puzzle cache, log)\n"
           "  --content DIR       folder holding Main.json and Trivia.json\n"
           "  --settings FILE     settings of the build (default config/settings.json)\n"
           "  --headless          no window: dummy video and audio, fixed 1/60 s steps\n"
           "  --script FILE       run an automation script\n"
           "  --screenshot FILE   save the last frame as PNG\n"
           "  --frames N          stop after N frames\n"
           "  --frame-log FILE    write every frame's costs to FILE (tab-separated)\n"
           "  --scene NAME        start in this scene instead of the first one\n"
           "  --ad-answer A       house ads answer: fill, no-fill, request-error or show-error\n"
           "  --pictures-dir DIR  where shared pictures are saved (default: the desktop's pictures\n"
           "                      folder; headless: DIR/pictures of the data directory)\n"
           "  --size WxH          output size headless (default 540x960), first window size\n"
           "  --help              this text\n";
}

}  // namespace crostic
