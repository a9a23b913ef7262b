#include "platform/sdl/PngCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace crostic {

namespace {

bool Whole(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool Size(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    return x != std::string::npos && Whole(text.substr(0, x), w) && Whole(text.substr(x + 1), h);
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(ca - cb) > 24) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool PngCheck::Expect(const std::string& argument, std::string& error) {
    std::vector<std::string> words;
    std::istringstream in(argument);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    // The size is the last word that reads as WxH; the file is everything before it.
    int width = 0;
    int height = 0;
    size_t at = words.size();
    while (at > 0 && !Size(words[at - 1], width, height)) {
        --at;
    }
    if (at < 2) {
        error = "expect-png needs FILE WIDTHxHEIGHT [varied X Y W H]";
        return false;
    }
    std::string file = words[0];
    for (size_t i = 1; i + 1 < at; ++i) {
        file += " " + words[i];
    }
    const std::vector<std::string> rest(words.begin() + static_cast<long>(at), words.end());
    int rect[4] = {0, 0, width, height};
    if (!rest.empty() && (rest.size() != 5 || rest[0] != "varied" || !Whole(rest[1], rect[0]) ||
                          !Whole(rest[2], rect[1]) || !Whole(rest[3], rect[2]) || !Whole(rest[4], rect[3]))) {
        error = "expect-png: after the size only \"varied X Y W H\" may follow";
        return false;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        error = "expect-png: " + file + " could not be read: " + IMG_GetError();
        return false;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr) {
        error = std::string("expect-png: ") + SDL_GetError();
        return false;
    }
    bool ok = true;
    if (image->w != width || image->h != height) {
        error = "expect-png: " + file + " is " + std::to_string(image->w) + "x" + std::to_string(image->h);
        ok = false;
    } else if (!rest.empty()) {
        const int x0 = rect[0], y0 = rect[1], x1 = rect[0] + rect[2], y1 = rect[1] + rect[3];
        if (rect[2] <= 0 || rect[3] <= 0 || x0 < 0 || y0 < 0 || x1 > width || y1 > height) {
            error = "expect-png: the rect is not inside the picture";
            ok = false;
        } else {
            std::map<std::uint32_t, long> counts;
            for (int y = y0; y < y1; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(image->pixels) + static_cast<long>(y) * image->pitch);
                for (int x = x0; x < x1; ++x) {
                    ++counts[row[x]];
                }
            }
            std::uint32_t common = 0;
            long most = -1;
            for (const auto& [colour, count] : counts) {
                if (count > most) {
                    common = colour;
                    most = count;
                }
            }
            long differing = 0;
            for (const auto& [colour, count] : counts) {
                differing += Near(colour, common) ? 0 : count;
            }
            const double share = static_cast<double>(differing) / (static_cast<double>(rect[2]) * rect[3]);
            if (share < VARIED_SHARE) {
                error = "expect-png: the rect is flat (" + std::to_string(share * 100.0) + "% of it differs)";
                ok = false;
            }
        }
    }
    SDL_FreeSurface(image);
    return ok;
}

}  // namespace crostic
