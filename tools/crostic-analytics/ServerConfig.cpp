#include "ServerConfig.h"

#include <fstream>

std::optional<ServerConfig> ServerConfig::Load(const std::filesystem::path& serverFolder,
                                               std::string& error) {
    std::ifstream file(serverFolder / FILE_NAME);
    if (!file) {
        error = "no " + std::string(FILE_NAME) + " in " + serverFolder.string() + " (is the server set up?)";
        return std::nullopt;
    }
    ServerConfig config;
    std::string line;
    while (std::getline(file, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && !line.empty() && line[0] != '#') {
            config.values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    for (const char* key : {"CLICKHOUSE_HTTP_PORT", "ANALYST_USER", "ANALYST_PASSWORD", "DATABASE"}) {
        if (config.Get(key).empty()) {
            error = std::string(key) + " is missing from " + (serverFolder / FILE_NAME).string();
            return std::nullopt;
        }
    }
    return config;
}

std::string ServerConfig::Get(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}
