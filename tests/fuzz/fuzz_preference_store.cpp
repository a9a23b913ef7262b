// A preference file as found on the device, damaged in any way: the store opens it, the game
// writes and flushes, and a store opened after that must read back what the flush saved.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using namespace crostic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsole(false);
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crostic-fuzz-store-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "preferences.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    bool saved = false;
    {
        PreferenceStore store(file);
        store.GetInt("Coins");
        store.GetString("DailyReward_LastClaim");
        store.SetInt("Coins", 345);
        store.SetString("Music", "Off");
        store.SetLong("Stats_TotalPlayTime", 1234567890123);
        store.Flush();
        saved = !store.HasUnsaved();
    }
    const PreferenceStore reopened(file);
    if (saved && (reopened.GetInt("Coins") != 345 || reopened.GetString("Music") != "Off" ||
                  reopened.GetLong("Stats_TotalPlayTime") != 1234567890123)) {
        std::abort();
    }
    return 0;
}
