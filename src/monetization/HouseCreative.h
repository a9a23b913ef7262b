#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace crostic {

class BuildSettings;

// One of the studio's own ads, as a small JSON file beside its SVG art: a title, a line of text,
// the caption of its action button (none for a card without a link), the art's icon name, the link a tap
// opens (named by a setting of the build, such as "siteUrl"; none for a card that only informs or whose link
// the build does not name), its three colours and how long its rewarded "video" runs.
struct HouseCreative {
    std::string id;
    std::u16string title;
    std::u16string text;
    std::u16string action;
    std::string art;
    std::string link;
    Color card = Color::White();
    Color ink = Color::Black();
    Color accent = Color::Black();
    double seconds = 8.0;

    // Nothing, with the reason in error, for text that is not a creative; the link's setting is
    // looked up in settings (when given).
    static std::optional<HouseCreative> Parse(const std::string& json, const BuildSettings* settings,
                                              std::string& error);
    // Every *.json of the folder, in name order; a bad file is logged and skipped.
    static std::vector<HouseCreative> LoadFolder(const std::filesystem::path& folder,
                                                 const BuildSettings* settings);
};

}  // namespace crostic
