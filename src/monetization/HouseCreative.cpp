#include "monetization/HouseCreative.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/Utf.h"

namespace crostic {

namespace {

std::optional<Color> ParseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    uint32_t rgb = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    return Color::Hex(rgb);
}

}  // namespace

std::optional<HouseCreative> HouseCreative::Parse(const std::string& json, const BuildSettings* settings,
                                                  std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto text = [&](const char* key, std::string& out) {
        const auto it = root.find(key);
        if (it == root.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = std::string("no text under \"") + key + "\"";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    HouseCreative creative;
    std::string title, body, action, card, ink, accent;
    if (!text("id", creative.id) || !text("title", title) || !text("text", body) ||
        !text("art", creative.art) || !text("card", card) || !text("ink", ink) || !text("accent", accent)) {
        return std::nullopt;
    }
    if (const auto it = root.find("action"); it != root.end()) {
        if (!it->is_string()) {
            error = "\"action\" is not a text";
            return std::nullopt;
        }
        action = it->get<std::string>();
    }
    creative.title = ToUtf16(title);
    creative.text = ToUtf16(body);
    creative.action = ToUtf16(action);
    const auto cardColor = ParseColor(card);
    const auto inkColor = ParseColor(ink);
    const auto accentColor = ParseColor(accent);
    if (!cardColor || !inkColor || !accentColor) {
        error = "a colour is not #RRGGBB";
        return std::nullopt;
    }
    creative.card = *cardColor;
    creative.ink = *inkColor;
    creative.accent = *accentColor;
    if (const auto it = root.find("seconds"); it != root.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0.0) {
            error = "\"seconds\" is not a positive number";
            return std::nullopt;
        }
        creative.seconds = it->get<double>();
    }
    if (const auto it = root.find("link"); it != root.end()) {
        if (!it->is_string()) {
            error = "\"link\" is not the name of a setting";
            return std::nullopt;
        }
        if (settings != nullptr) {
            creative.link = settings->Link(it->get<std::string>()).value_or("");
        }
    }
    return creative;
}

std::vector<HouseCreative> HouseCreative::LoadFolder(const std::filesystem::path& folder,
                                                     const BuildSettings* settings) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        Log::Error("HouseCreative: cannot read the folder {0}", folder.string());
    }
    std::sort(files.begin(), files.end());
    std::vector<HouseCreative> creatives;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream json;
        json << in.rdbuf();
        std::string error;
        if (auto creative = Parse(json.str(), settings, error)) {
            creatives.push_back(std::move(*creative));
        } else {
            Log::Error("HouseCreative: {0} is skipped: {1}", file.filename().string(), error);
        }
    }
    return creatives;
}

}  // namespace crostic
