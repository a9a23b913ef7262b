// The settings of the build: the file, the cache settings' check and the rule for outside
// services and links. Sound cache settings must give a usable key.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/SecureFile.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"

using namespace crostic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsole(false);
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("crostic-fuzz-settings-" + std::to_string(getpid()) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const BuildSettings settings = BuildSettings::Load(file);
    settings.ServiceSettings("ads", {"adAppKey", "adZone"});
    settings.Link("siteUrl");
    settings.GetBytes(SecureFile::SALT_SETTING);
    settings.GetInt(SecureFile::ITERATIONS_SETTING, 0);
    if (SecureFile::SettingsProblem(settings).empty() && !SecureFile::FromSettings(settings).IsReady()) {
        std::abort();
    }
    return 0;
}
