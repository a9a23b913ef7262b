// The puzzle table "Main" as the loader reads it: rows, their content limits, and the cache
// record each row becomes, which must read back as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/ContentLimits.h"
#include "content/CrosticData.h"
#include "content/PuzzleRow.h"
#include "platform/Log.h"

using namespace crostic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsole(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto rows = PuzzleRow::ParseTable(text, error);
    if (!rows) {
        return 0;
    }
    int level = 0;
    for (const PuzzleRow& row : *rows) {
        ++level;
        ContentLimits::QuoteProblem(row.phrase.value_or(u""));
        const CrosticData record = CrosticData::FromPuzzleRow(row, level);
        const auto back = CrosticData::FromJson(record.ToJson(), error);
        if (!back || back->mainWord != record.mainWord || back->level != level) {
            std::abort();
        }
    }
    return 0;
}
