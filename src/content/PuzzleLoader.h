#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/CrosticData.h"
#include "content/PuzzleReceiver.h"
#include "content/PuzzleRow.h"
#include "content/RowLimits.h"
#include "content/SecureFile.h"
#include "content/TriviaRow.h"
#include "platform/Behaviour.h"
#include "platform/InterfaceRef.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace crostic {

class PlatformServices;

// Turns the shipped content into playable puzzles. On the first launch it builds the cache: one
// encrypted JSON file per row of the puzzle table "Main" (".cache/data_{level}.bin" under the
// persistent data directory). To start a level it decrypts that level's file, gives the puzzle
// four clues from the trivia pool "Trivia" (chosen by a generator seeded with the level, so a
// level always gets the same clues), publishes it (PuzzleData, IsPuzzleLoaded) and hands it to
// the game screen controller.
//
// The cache repairs itself: a level file that is missing, cannot be decrypted or does not parse
// makes the loader rebuild the whole cache once and try again. The cache also remembers what it
// was built from (the puzzle table and the cache settings of the build); when either has changed
// since, the next start rebuilds it, so a content update or a new build reaches an existing
// install. The services (preferences, resources, settings, data directory) come from the runtime.
class PuzzleLoader : public ComponentOf<PuzzleLoader, Behaviour> {
  public:
    // Present once the first-launch build has run; only its presence counts.
    static constexpr const char* GAME_INITIALIZED_KEY = "GameInitialized";
    // What the cache was last built from: the puzzle table's and the cache settings' digests.
    static constexpr const char* CACHE_FINGERPRINT_KEY = "PuzzleCacheFingerprint";
    static constexpr const char* CACHE_DIRECTORY = ".cache";
    // How long a loaded puzzle waits for the game screen controller, in game seconds.
    static constexpr double HAND_OVER_TIMEOUT = 5.0;
    static constexpr double HAND_OVER_POLL = 0.1;
    static constexpr int CLUE_COUNT = 4;
    // Real time a frame may spend on writing cache files; a large table takes several frames.
    // The frame that starts the build also starts the game screen, so this stays well under a
    // frame's time.
    static constexpr double BUILD_FRAME_BUDGET = 0.005;

    // The text resources the content comes from.
    std::string puzzleFilePath = "Main";
    std::string triviaFilePath = "Trivia";

    // The trivia pool, shared by the whole process and kept across scenes: absent until loaded,
    // reloaded by every cache rebuild.
    static inline std::optional<std::vector<TriviaRow>> AllTrivia;

    // The receiver of loaded puzzles (a controller that is both a screen component and a
    // PuzzleReceiver). Held weakly: once it is destroyed the loader sees none.
    void SetGameManager(InterfaceRef<PuzzleReceiver> manager) { gameManager = manager; }
    PuzzleReceiver* GameManagerInstance() const { return gameManager.Get(); }

    // The bounds a row must keep to be played (the scene gives the puzzle's ContentLimits); with
    // none set every row that parses is kept.
    const RowLimits* rowLimits = nullptr;

    void Awake() override;
    void Start() override;

    // Builds the cache, marks the first launch done, loads level 1.
    Routine InitializeFirstLaunch();
    // Rebuilds the whole cache from the shipped tables, spending at most about BUILD_FRAME_BUDGET
    // of real time a frame (BuildProgress says how far it is), parses the trivia pool again after
    // the files (in a frame of its own unless they took little of the last one), in the next
    // frame makes its rows and records what the cache was built from, then waits a frame. A row
    // past the content limits gets no file and its level is unavailable; a trivia pool that is
    // missing or not JSON leaves the levels their default clues, a pool row that cannot be read
    // is skipped. A rebuild asked for while one runs waits for that one.
    Routine ReadDatabaseAndSaveAsJson();
    // Loads level puzzleIndex (1-based) and hands it to the game screen controller. When it ends,
    // either IsPuzzleLoaded() and PuzzleData() is that level with four clues, or not and
    // PuzzleData() is null.
    Routine LoadPuzzleFromExcel(int puzzleIndex);
    // The same load, run after the first-launch build (InitializeFirstLaunch) when the cache has
    // never been built: what the screens that open a level do.
    Routine LoadAfterFirstLaunch(int puzzleIndex);

    // The same load at once and without the hand-over; a missing or undecryptable file starts a
    // rebuild in the background and gives null, as does a file that does not parse.
    std::shared_ptr<const CrosticData> LoadPuzzleFromJson(int puzzleIndex);
    // Gives the puzzle four clues: those of its level first, then others, in a seeded order; four
    // default clues when the pool has fewer than four rows.
    void AssignRandomTriviaToPuzzle(CrosticData& puzzle) const;
    // The number of rows of the puzzle table; 0 while it is missing or unreadable.
    int GetMaxPuzzleCount();
    // A level whose row is past the content limits: it keeps its number but cannot be played.
    bool IsLevelUnavailable(int level);
    // How far a running cache build is, from 0 to 1; nothing when none runs.
    std::optional<float> BuildProgress() const;

    bool IsPuzzleLoaded() const { return isPuzzleLoaded; }
    const std::shared_ptr<const CrosticData>& PuzzleData() const { return puzzleData; }
    const std::filesystem::path& SecureDirectory() const { return secureDirectory; }
    std::filesystem::path LevelFilePath(int level) const;

  private:
    // Fills AllTrivia from the trivia resource when nothing has yet, at most once a loader. Read
    // by the first level load rather than at Awake, so that it does not weigh on the frame that
    // builds the scene; a cache build reads it itself.
    void LoadTriviaPoolOnce();
    // Reads the pool into AllTrivia (what cannot be read is logged); false when the resource is
    // missing.
    bool ReadTriviaPool();
    // The pool's text (its absence logged); marks the pool tried.
    std::optional<std::string> LoadPoolText();
    // The pool's JSON; nothing, logged, when the text is not JSON.
    static std::optional<nlohmann::json> ParsePoolJson(std::string_view text);
    // Puts the pool's rows (PoolOf) into AllTrivia.
    void TakePool(nlohmann::json root);
    Routine LoadLevel(int puzzleIndex, bool mayRebuild);
    Routine RebuildStaleCache();
    bool CacheIsStale() const;
    std::string Fingerprint(std::string_view puzzleTable) const;
    std::optional<CrosticData> ReadLevelFile(int puzzleIndex) const;
    bool Ready() const;
    // Takes the table's row count and the levels refused by the content limits.
    void NoteRows(const std::vector<PuzzleRow>& rows);
    // The pool as the game uses it (unreadable rows and answers past the limits left out, each
    // logged); nothing, logged, when the JSON is not an array.
    // The parsed pool is freed once its rows are made, before they are sorted out.
    std::optional<std::vector<TriviaRow>> PoolOf(nlohmann::json root) const;

    PlatformServices* services = nullptr;
    std::optional<SecureFile> secureFile;
    std::filesystem::path secureDirectory;
    std::shared_ptr<const CrosticData> puzzleData;
    int maxPuzzleCount = 0;
    std::set<int> unavailableLevels;
    bool isPuzzleLoaded = false;
    bool building = false;
    bool readingPool = false;  // the files are written, the pool is read at the next frame
    bool triviaTried = false;
    size_t buildDone = 0;
    size_t buildTotal = 0;
    InterfaceRef<PuzzleReceiver> gameManager;
};

}  // namespace crostic
