#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

// What the analytics server script wrote about a running server into its data folder
// ("server.env": KEY=VALUE lines, readable by its owner only): ports, the analyst's login.
class ServerConfig {
  public:
    static constexpr const char* FILE_NAME = "server.env";

    // Nothing, with the reason, when the file is missing or lacks a value the tools need.
    static std::optional<ServerConfig> Load(const std::filesystem::path& serverFolder, std::string& error);

    std::string Get(const std::string& key) const;

  private:
    std::map<std::string, std::string> values;
};
