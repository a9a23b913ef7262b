#include "content/PuzzleLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <system_error>
#include <utility>

#include "content/JsonFields.h"
#include "content/PuzzleRow.h"
#include "content/Sha256.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/SeededRandom.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "platform/WorkClock.h"

namespace crostic {

namespace {

bool FileExists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

void PuzzleLoader::Awake() {
    Runtime* runtime = Runtime::Current();
    PlatformServices* lent = runtime != nullptr ? &runtime->Services() : nullptr;
    if (lent == nullptr || lent->preferences == nullptr || lent->resources == nullptr ||
        lent->settings == nullptr || lent->dataDirectory.empty()) {
        Log::Error("PuzzleLoader: the preferences, resources, settings or data directory are not available");
        return;
    }
    services = lent;
    secureFile = SecureFile::FromSettings(*services->settings);
    if (!secureFile->IsReady()) {
        Log::Error("PuzzleLoader: the cache key cannot be derived from the settings of the build");
    }
    secureDirectory = services->dataDirectory / CACHE_DIRECTORY;
}

void PuzzleLoader::Start() {
    if (!Ready()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(secureDirectory, error);
    if (error) {
        Log::Error("PuzzleLoader: cannot create {0}: {1}", secureDirectory.string(), error.message());
    }
    if (services->preferences->StoredProgressUnread()) {
        // The player's keys are unknown, not absent: this is no first launch, and the cache the
        // player already has is used as it is.
        StartRoutine(LoadPuzzleFromExcel(1));
    } else if (!services->preferences->HasKey(GAME_INITIALIZED_KEY)) {
        StartRoutine(InitializeFirstLaunch());
    } else if (CacheIsStale()) {
        StartRoutine(RebuildStaleCache());
    } else {
        StartRoutine(LoadPuzzleFromExcel(1));
    }
}

bool PuzzleLoader::Ready() const {
    return services != nullptr && secureFile.has_value();
}

std::filesystem::path PuzzleLoader::LevelFilePath(int level) const {
    return secureDirectory / fmt::format("data_{0}.bin", level);
}

void PuzzleLoader::LoadTriviaPoolOnce() {
    if (!AllTrivia && !triviaTried && services != nullptr) {
        ReadTriviaPool();
    }
}

bool PuzzleLoader::ReadTriviaPool() {
    const std::optional<std::string> text = LoadPoolText();
    if (!text) {
        return false;
    }
    if (std::optional<nlohmann::json> root = ParsePoolJson(*text)) {
        TakePool(std::move(*root));
    }
    return true;
}

std::optional<std::string> PuzzleLoader::LoadPoolText() {
    triviaTried = true;
    std::optional<std::string> text = services->resources->Load(triviaFilePath);
    if (!text) {
        Log::Error("LoadTriviaPool: the trivia resource \"{0}\" was not found", triviaFilePath);
    }
    return text;
}

std::optional<nlohmann::json> PuzzleLoader::ParsePoolJson(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> root = ParseJson(text, error);
    if (!root) {
        Log::Error("Failed to parse trivia JSON: {0}", error);
    }
    return root;
}

void PuzzleLoader::TakePool(nlohmann::json root) {
    if (std::optional<std::vector<TriviaRow>> pool = PoolOf(std::move(root))) {
        AllTrivia = std::move(*pool);
        Log::Info("Trivia pool loaded: {0} entries", AllTrivia->size());
    }
}

std::optional<std::vector<TriviaRow>> PuzzleLoader::PoolOf(nlohmann::json root) const {
    std::string error;
    std::vector<std::string> skipped;
    std::optional<std::vector<TriviaRow>> pool = TriviaRow::PoolOf(root, error, skipped);
    root = nlohmann::json();
    if (!pool) {
        Log::Error("Failed to parse trivia JSON: {0}", error);
        return std::nullopt;
    }
    for (const std::string& row : skipped) {
        Log::Error("LoadTriviaPool: skipping trivia {0}", row);
    }
    std::vector<TriviaRow> kept;
    kept.reserve(pool->size());
    for (size_t i = 0; i < pool->size(); ++i) {
        TriviaRow& row = (*pool)[i];
        if (const std::string problem =
                rowLimits != nullptr ? rowLimits->AnswerProblem(row.answer.value_or(u"")) : "";
            !problem.empty()) {
            Log::Error("LoadTriviaPool: skipping the trivia row of level {0} (question «{1}»): {2}",
                       row.level, ToUtf8(row.question.value_or(u"")), problem);
            continue;
        }
        kept.push_back(std::move(row));
    }
    return kept;
}

Routine PuzzleLoader::InitializeFirstLaunch() {
    // A routine awaiting this one may outlive this loader; it must then stop touching it.
    const Ref<PuzzleLoader> self(this);
    if (!Ready()) {
        co_return;
    }
    co_await ReadDatabaseAndSaveAsJson();
    if (!self) {
        co_return;
    }
    services->preferences->SetInt(GAME_INITIALIZED_KEY, 1);
    services->preferences->Flush();
    Log::Info("First launch complete. Encrypted files saved in: {0}", secureDirectory.string());
    co_await LoadPuzzleFromExcel(1);
}

Routine PuzzleLoader::RebuildStaleCache() {
    const Ref<PuzzleLoader> self(this);
    Log::Info(
        "PuzzleLoader: the shipped puzzles or the cache settings changed since the cache was built; "
        "rebuilding it");
    co_await ReadDatabaseAndSaveAsJson();
    if (!self) {
        co_return;
    }
    co_await LoadPuzzleFromExcel(1);
}

Routine PuzzleLoader::ReadDatabaseAndSaveAsJson() {
    const Ref<PuzzleLoader> self(this);
    if (!Ready()) {
        co_return;
    }
    if (building || readingPool) {
        // One build at a time: a second would clear the folder the first is filling.
        while (self && (building || readingPool)) {
            co_await NextFrame();
        }
        co_return;
    }
    const WorkClock& clock = *services->workClock;
    // The budget covers reading the puzzle table too.
    double frameStarted = clock.Seconds();
    std::error_code removeError;
    std::error_code createError;
    if (FileExists(secureDirectory)) {
        std::filesystem::remove_all(secureDirectory, removeError);
        std::filesystem::create_directories(secureDirectory, createError);
        Log::Info("Cleared and recreated secure directory: {0}", secureDirectory.string());
    } else {
        std::filesystem::create_directories(secureDirectory, createError);
    }
    if (removeError || createError) {
        Log::Error("ReadDatabaseAndSaveAsJson: cannot recreate {0}: {1}", secureDirectory.string(),
                   (removeError ? removeError : createError).message());
    }

    const std::optional<std::string> table = services->resources->Load(puzzleFilePath);
    if (!table) {
        Log::Error("ReadDatabaseAndSaveAsJson: cannot load the puzzle table \"{0}\"", puzzleFilePath);
        co_return;
    }
    std::string reason;
    std::optional<std::vector<PuzzleRow>> rows = PuzzleRow::ParseTable(*table, reason);
    if (!rows) {
        Log::Error("Failed to parse puzzle JSON: {0}", reason);
        co_return;
    }
    NoteRows(*rows);

    building = true;
    buildTotal = static_cast<size_t>(maxPuzzleCount);
    buildDone = 0;
    bool failed = false;
    for (size_t i = 0; i < buildTotal && !failed; ++i) {
        const int level = static_cast<int>(i) + 1;
        if (unavailableLevels.count(level) == 0) {
            const std::filesystem::path path = LevelFilePath(level);
            const CrosticData puzzle = CrosticData::FromPuzzleRow((*rows)[i], level);
            if (secureFile->WriteEncrypted(path, puzzle.ToJson(), reason)) {
                Log::Info("Saved encrypted core puzzle {0} → {1}", level, path.filename().string());
            } else {
                Log::Error("ReadDatabaseAndSaveAsJson: cannot save puzzle {0}: {1}", level, reason);
                failed = true;
            }
        }
        buildDone = i + 1;
        if (buildDone < buildTotal && clock.Seconds() - frameStarted >= BUILD_FRAME_BUDGET) {
            co_await NextFrame();
            if (!self) {
                co_return;
            }
            frameStarted = clock.Seconds();
        }
    }
    building = false;
    if (failed) {
        co_return;
    }
    // The puzzle files do not need the pool, so it is read after them, in a frame of its own
    // unless the files took only a little of this one (it costs most of a budget itself): without
    // a readable pool the levels get the default clues until a valid one ships.
    if (clock.Seconds() - frameStarted >= BUILD_FRAME_BUDGET / 4) {
        readingPool = true;
        co_await NextFrame();
        if (!self) {
            co_return;
        }
        readingPool = false;
    }
    const std::optional<std::string> poolText = LoadPoolText();
    std::optional<nlohmann::json> pool;
    if (!poolText) {
        Log::Error(
            "ReadDatabaseAndSaveAsJson: cannot load the trivia pool \"{0}\"; levels get the default clues",
            triviaFilePath);
    } else {
        pool = ParsePoolJson(*poolText);
    }
    // Making the rows costs about as much again as parsing the pool, so they wait for the next
    // frame, with the commit that marks the cache complete.
    readingPool = true;
    co_await NextFrame();
    if (!self) {
        co_return;
    }
    readingPool = false;
    if (pool) {
        TakePool(std::move(*pool));
    }
    services->preferences->SetString(CACHE_FINGERPRINT_KEY, Fingerprint(*table));
    services->preferences->Flush();
    co_await NextFrame();
}

void PuzzleLoader::NoteRows(const std::vector<PuzzleRow>& rows) {
    maxPuzzleCount = static_cast<int>(std::min<size_t>(rows.size(), INT_MAX));
    unavailableLevels.clear();
    for (int i = 0; i < maxPuzzleCount; ++i) {
        const std::string problem =
            rowLimits != nullptr ? rowLimits->QuoteProblem(rows[static_cast<size_t>(i)].phrase.value_or(u""))
                                 : "";
        if (!problem.empty()) {
            unavailableLevels.insert(i + 1);
            Log::Error("PuzzleLoader: puzzle {0} is refused and unavailable: {1}", i + 1, problem);
        }
    }
}

bool PuzzleLoader::IsLevelUnavailable(int level) {
    GetMaxPuzzleCount();
    return unavailableLevels.count(level) != 0;
}

std::optional<float> PuzzleLoader::BuildProgress() const {
    if (!building) {
        return std::nullopt;
    }
    return buildTotal == 0 ? 1.0f : static_cast<float>(buildDone) / static_cast<float>(buildTotal);
}

Routine PuzzleLoader::LoadPuzzleFromExcel(int puzzleIndex) {
    return LoadLevel(puzzleIndex, true);
}

Routine PuzzleLoader::LoadAfterFirstLaunch(int puzzleIndex) {
    const Ref<PuzzleLoader> self(this);
    if (services != nullptr && services->preferences != nullptr &&
        !services->preferences->StoredProgressUnread() &&
        !services->preferences->HasKey(GAME_INITIALIZED_KEY)) {
        co_await InitializeFirstLaunch();
        if (!self) {
            co_return;
        }
    }
    co_await LoadPuzzleFromExcel(puzzleIndex);
}

Routine PuzzleLoader::LoadLevel(int puzzleIndex, bool mayRebuild) {
    const Ref<PuzzleLoader> self(this);
    puzzleData.reset();
    isPuzzleLoaded = false;
    if (!Ready()) {
        co_return;
    }
    std::optional<CrosticData> loaded = ReadLevelFile(puzzleIndex);
    if (!loaded && IsLevelUnavailable(puzzleIndex)) {
        // Its row never gets a file: rebuilding would not help.
        Log::Error("LoadPuzzleFromExcel: puzzle {0} is unavailable: its row is past the content limits",
                   puzzleIndex);
        co_return;
    }
    if (!loaded) {
        // A missing, damaged or stale file: the whole cache is rebuilt once and the level read
        // again; a second failure ends the load.
        if (!mayRebuild) {
            co_return;
        }
        co_await ReadDatabaseAndSaveAsJson();
        if (!self) {
            co_return;
        }
        if (FileExists(LevelFilePath(puzzleIndex))) {
            co_await LoadLevel(puzzleIndex, false);
        } else {
            Log::Error("Failed to generate encrypted puzzle file after fallback");
        }
        co_return;
    }

    LoadTriviaPoolOnce();
    AssignRandomTriviaToPuzzle(*loaded);
    const std::shared_ptr<const CrosticData> puzzle = std::make_shared<const CrosticData>(std::move(*loaded));
    puzzleData = puzzle;
    isPuzzleLoaded = true;
    Log::Info("Puzzle {0} loaded with {1} fresh trivia entries", puzzleIndex, puzzle->entries->size());

    // The game screen controller may come up later than the loader.
    const Clock& clock = Runtime::Current()->GetClock();
    const double loadedAt = clock.time;
    while (GameManagerInstance() == nullptr && clock.time - loadedAt < HAND_OVER_TIMEOUT) {
        co_await WaitSeconds(HAND_OVER_POLL);
        if (!self) {
            co_return;
        }
    }
    if (PuzzleReceiver* receiver = GameManagerInstance()) {
        receiver->UpdatePuzzleData(puzzle);
    } else {
        Log::Error("GameManager not ready");
    }
}

std::optional<CrosticData> PuzzleLoader::ReadLevelFile(int puzzleIndex) const {
    const std::filesystem::path path = LevelFilePath(puzzleIndex);
    if (!FileExists(path)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = secureFile->ReadDecrypted(path);
    if (!text || text->empty()) {
        Log::Error("Failed to decrypt puzzle {0}", puzzleIndex);
        return std::nullopt;
    }
    std::string error;
    std::optional<CrosticData> puzzle = CrosticData::FromJson(*text, error);
    if (!puzzle) {
        Log::Error("Failed to deserialize core puzzle {0}: {1}", puzzleIndex, error);
    }
    return puzzle;
}

std::shared_ptr<const CrosticData> PuzzleLoader::LoadPuzzleFromJson(int puzzleIndex) {
    if (!Ready()) {
        return nullptr;
    }
    const std::filesystem::path path = LevelFilePath(puzzleIndex);
    const std::optional<std::string> text =
        FileExists(path) ? secureFile->ReadDecrypted(path) : std::optional<std::string>();
    if (!text || text->empty()) {
        Log::Warning("Encrypted file not found: {0}. Regenerating all...", path.string());
        StartRoutine(ReadDatabaseAndSaveAsJson());
        return nullptr;
    }
    std::string error;
    std::optional<CrosticData> puzzle = CrosticData::FromJson(*text, error);
    if (!puzzle) {
        Log::Error("LoadPuzzleFromJson: puzzle {0} is not valid JSON: {1}", puzzleIndex, error);
        return nullptr;
    }
    LoadTriviaPoolOnce();
    AssignRandomTriviaToPuzzle(*puzzle);
    puzzleData = std::make_shared<const CrosticData>(std::move(*puzzle));
    isPuzzleLoaded = true;
    return puzzleData;
}

void PuzzleLoader::AssignRandomTriviaToPuzzle(CrosticData& puzzle) const {
    std::vector<CrosticEntry> chosen;
    chosen.reserve(CLUE_COUNT);
    if (AllTrivia && AllTrivia->size() >= CLUE_COUNT) {
        std::vector<const TriviaRow*> same;
        std::vector<const TriviaRow*> other;
        other.reserve(AllTrivia->size());
        for (const TriviaRow& row : *AllTrivia) {
            (row.level == puzzle.level ? same : other).push_back(&row);
        }
        SeededRandom random(puzzle.level);
        while (chosen.size() < CLUE_COUNT && !(same.empty() && other.empty())) {
            std::vector<const TriviaRow*>& from = same.empty() ? other : same;
            const int drawn = random.Next(static_cast<int>(std::min<size_t>(from.size(), INT_MAX)));
            const size_t index = std::min(static_cast<size_t>(std::max(drawn, 0)), from.size() - 1);
            chosen.push_back(from[index]->ToEntry());
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
        }
    } else {
        for (int k = 1; k <= CLUE_COUNT; ++k) {
            chosen.push_back(CrosticEntry{ToUtf16(fmt::format("سوال پیشفرض {0}", k)),
                                          ToUtf16(fmt::format("پاسخ پیشفرض {0}", k)), u"پیشفرض"});
        }
    }
    puzzle.entries = std::move(chosen);
}

int PuzzleLoader::GetMaxPuzzleCount() {
    if (maxPuzzleCount == 0 && services != nullptr) {
        const std::optional<std::string> table = services->resources->Load(puzzleFilePath);
        if (table) {
            std::string error;
            const std::optional<std::vector<PuzzleRow>> rows = PuzzleRow::ParseTable(*table, error);
            if (rows) {
                NoteRows(*rows);
                Log::Info("Max puzzle count: {0}", maxPuzzleCount);
            } else {
                Log::Error("Failed to parse puzzle JSON: {0}", error);
            }
        }
    }
    return maxPuzzleCount;
}

bool PuzzleLoader::CacheIsStale() const {
    const std::optional<std::string> table = services->resources->Load(puzzleFilePath);
    if (!table || services->preferences->GetString(CACHE_FINGERPRINT_KEY) == Fingerprint(*table)) {
        return false;
    }
    // A rebuild from a table that does not parse would only empty a cache that still works.
    std::string error;
    if (!PuzzleRow::ParseTable(*table, error)) {
        Log::Warning("PuzzleLoader: the shipped puzzles changed but cannot be read; the cache is kept");
        return false;
    }
    return true;
}

std::string PuzzleLoader::Fingerprint(std::string_view puzzleTable) const {
    return Sha256Hex(puzzleTable) + ":" + secureFile->SettingsDigest();
}

}  // namespace crostic
