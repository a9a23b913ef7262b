#include "platform/SafeFileName.h"

#include <system_error>

namespace crostic {

namespace {

bool Kept(char16_t c) {
    const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    // The Arabic block's letters and digits (no punctuation, marks or tatweel).
    const bool arabicLetter = (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A) ||
                              (c >= 0x0660 && c <= 0x0669) || (c >= 0x0671 && c <= 0x06D3) ||
                              (c >= 0x06F0 && c <= 0x06F9);
    return latin || arabicLetter;
}

}  // namespace

std::u16string SafeFileName::From(std::u16string_view text, std::u16string_view fallback) {
    std::u16string out;
    for (char16_t c : text) {
        if (out.size() >= MAX_UNITS) {
            break;
        }
        if (Kept(c)) {
            out += c;
        } else if (!out.empty() && out.back() != u'-') {
            out += u'-';
        }
    }
    while (!out.empty() && out.back() == u'-') {
        out.pop_back();
    }
    return out.empty() ? std::u16string(fallback) : out;
}

std::filesystem::path SafeFileName::Unused(const std::filesystem::path& folder, const std::string& name,
                                           const std::string& extension) {
    std::error_code ec;
    std::filesystem::path path = folder / std::filesystem::path(name + extension);
    for (int n = 2; std::filesystem::exists(path, ec) && n < 10000; ++n) {
        path = folder / std::filesystem::path(name + "-" + std::to_string(n) + extension);
    }
    return path;
}

}  // namespace crostic
