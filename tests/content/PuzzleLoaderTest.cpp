#include "content/PuzzleLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/LogCapture.h"
#include "platform/PreferenceStore.h"
#include "platform/RuntimeFixture.h"
#include "platform/SeededRandom.h"
#include "platform/TempDir.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "platform/WorkClock.h"

namespace crostic {
namespace {

constexpr const char* SALT_HEX = "00112233445566778899aabbcc";
constexpr int LEVELS = 8;

// Stands in for the game screen controller.
class Receiver : public ComponentOf<Receiver, Behaviour>, public PuzzleReceiver {
  public:
    void UpdatePuzzleData(std::shared_ptr<const CrosticData> data) override {
        received.push_back(std::move(data));
    }
    std::vector<std::shared_ptr<const CrosticData>> received;
};

std::string Quote(int level) {
    return "نقل شماره " + std::to_string(level) + " / مصراع دوم";
}

std::string MainTable(int rows) {
    nlohmann::json table = nlohmann::json::array();
    for (int level = 1; level <= rows; ++level) {
        table.push_back({{PuzzleRow::PHRASE_KEY, Quote(level)},
                         {PuzzleRow::AUTHOR_KEY, level % 2 == 0 ? "سعدی" : ""},
                         {PuzzleRow::TOPIC_KEY, "موضوع"},
                         {PuzzleRow::WORD_TYPE_KEY, "شعر"}});
    }
    return table.dump();
}

// `count` rows for each listed level; row k of level L asks "q L-k" and answers "a L-k".
std::string TriviaTable(const std::vector<std::pair<int, int>>& levels) {
    nlohmann::json table = nlohmann::json::array();
    for (const auto& [level, count] : levels) {
        for (int k = 0; k < count; ++k) {
            const std::string id = std::to_string(level) + "-" + std::to_string(k);
            table.push_back({{TriviaRow::QUESTION_KEY, "q " + id},
                             {TriviaRow::ANSWER_KEY, "a " + id},
                             {TriviaRow::CATEGORY_KEY, "c"},
                             {TriviaRow::DIFFICULTY_KEY, 1},
                             {TriviaRow::LEVEL_KEY, level}});
        }
    }
    return table.dump();
}

std::u16string Question(int level, int k) {
    return ToUtf16("q " + std::to_string(level) + "-" + std::to_string(k));
}

class PuzzleLoaderTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        Use(temp.Path() / "install");
        WriteContent("Main", MainTable(LEVELS));
        WriteContent("Trivia", TriviaTable({{1, 4}, {2, 4}, {3, 4}, {7, 10}, {8, 6}}));
    }
    void TearDown() override { PuzzleLoader::AllTrivia.reset(); }

    // A fresh install under `root`: content, settings, preferences and data directory.
    void Use(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "content");
        std::filesystem::create_directories(root / "data");
        contentDir = root / "content";
        dataDir = root / "data";
        settingsFile = root / "settings.json";
        WriteSettings("password of the test");
        preferences = std::make_unique<PreferenceStore>(dataDir / "preferences.db");
        resources = std::make_unique<TextResources>(contentDir);
        services.preferences = preferences.get();
        services.resources = resources.get();
        services.dataDirectory = dataDir;
    }
    void WriteSettings(const std::string& password) {
        const nlohmann::json json = {{SecureFile::PASSWORD_SETTING, password},
                                     {SecureFile::SALT_SETTING, SALT_HEX},
                                     {SecureFile::ITERATIONS_SETTING, 1000}};
        std::ofstream(settingsFile, std::ios::binary) << json.dump();
        settings = BuildSettings::Load(settingsFile);
        services.settings = &*settings;
    }
    void WriteContent(const std::string& name, const std::string& text) {
        std::ofstream(contentDir / (name + ".json"), std::ios::binary) << text;
    }
    // A start of the game: a new process (no trivia pool in memory yet) opening the scene, and the
    // frames its start-up load takes (a first launch waits a frame after building the cache).
    void Launch(bool withReceiver = true) {
        PuzzleLoader::AllTrivia.reset();
        Build([this, withReceiver](ScreenObject& root) {
            loader = &root.CreateChild("Loader").AddComponent<PuzzleLoader>();
            receiver = withReceiver ? &root.CreateChild("Game").AddComponent<Receiver>() : nullptr;
            if (receiver != nullptr) {
                loader->SetGameManager(receiver);
            }
        });
        Frames(3);
    }
    // Starts a load and runs the frames a load with a rebuild takes.
    void Load(int level) {
        loader->StartRoutine(loader->LoadPuzzleFromExcel(level));
        Frames(3);
    }
    SecureFile Secure() const { return SecureFile::FromSettings(*settings); }
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir / ".cache")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::u16string> Questions() const {
        std::vector<std::u16string> questions;
        if (loader->PuzzleData() && loader->PuzzleData()->entries) {
            for (const CrosticEntry& entry : *loader->PuzzleData()->entries) {
                questions.push_back(entry.question);
            }
        }
        return questions;
    }
    void ExpectLoaded(int level) {
        ASSERT_TRUE(loader->IsPuzzleLoaded());
        ASSERT_NE(loader->PuzzleData(), nullptr);
        EXPECT_EQ(loader->PuzzleData()->level, level);
        EXPECT_EQ(loader->PuzzleData()->mainWord, ToUtf16(Quote(level)));
        ASSERT_TRUE(loader->PuzzleData()->entries);
        EXPECT_EQ(loader->PuzzleData()->entries->size(), 4u);
    }

    TempDir temp;
    std::filesystem::path contentDir, dataDir, settingsFile;
    std::optional<BuildSettings> settings;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<TextResources> resources;
    PuzzleLoader* loader = nullptr;
    Receiver* receiver = nullptr;
    LogCapture log;
};

TEST_F(PuzzleLoaderTest, FirstLaunchWritesOneFilePerRowThenHandsOverLevelOne) {
    Launch();
    std::vector<std::string> expected;
    for (int level = 1; level <= LEVELS; ++level) {
        expected.push_back("data_" + std::to_string(level) + ".bin");
    }
    EXPECT_EQ(CacheFiles(), expected);
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved encrypted core puzzle 3 → data_3.bin"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Trivia pool loaded: 28 entries"), 1);
    EXPECT_TRUE(preferences->HasKey(PuzzleLoader::GAME_INITIALIZED_KEY));
    EXPECT_EQ(preferences->GetInt(PuzzleLoader::GAME_INITIALIZED_KEY), 1);
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "First launch complete. Encrypted files saved in: " + (dataDir / ".cache").string()),
              1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Puzzle 1 loaded with 4 fresh trivia entries"), 1);

    // Each file holds the row's puzzle in the stored format.
    std::string error;
    const auto rows = PuzzleRow::ParseTable(MainTable(LEVELS), error);
    EXPECT_EQ(Secure().ReadDecrypted(dataDir / ".cache" / "data_2.bin"),
              CrosticData::FromPuzzleRow((*rows)[1], 2).ToJson());

    ExpectLoaded(1);
    EXPECT_EQ(loader->PuzzleData()->poetOrSource, u"ضرب\u200Cالمثل");
    ASSERT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(receiver->received[0], loader->PuzzleData());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PuzzleLoaderTest, ALaterLaunchLoadsFromTheCacheWithoutRebuilding) {
    Launch();
    log.lines.clear();
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved encrypted core puzzle"), 0);
    ExpectLoaded(1);
    EXPECT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PuzzleLoaderTest, ALevelWithEnoughRowsOfItsOwnGetsFourOfThemTheSameEveryTime) {
    Launch();
    Load(7);
    ExpectLoaded(7);
    const std::vector<std::u16string> first = Questions();
    std::set<std::u16string> own;
    for (int k = 0; k < 10; ++k) {
        own.insert(Question(7, k));
    }
    EXPECT_EQ(std::set<std::u16string>(first.begin(), first.end()).size(), 4u);
    for (const std::u16string& question : first) {
        EXPECT_TRUE(own.count(question)) << ToUtf8(question);
    }
    EXPECT_EQ(loader->PuzzleData()->entries->front().clue.substr(0, 4), u"a 7-");

    Load(7);
    EXPECT_EQ(Questions(), first);
    Launch();
    Load(7);
    EXPECT_EQ(Questions(), first);
    EXPECT_EQ(receiver->received.back()->entries, loader->PuzzleData()->entries);
}

TEST_F(PuzzleLoaderTest, TheLevelsOwnRowsComeFirstThenRowsOfOtherLevels) {
    std::vector<std::pair<int, int>> pool = {{7, 2}};
    for (int level = 100; level < 150; ++level) {
        pool.emplace_back(level, 1);
    }
    WriteContent("Trivia", TriviaTable(pool));
    Launch();
    Load(7);
    ExpectLoaded(7);
    const std::vector<std::u16string> questions = Questions();
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(std::set<std::u16string>(questions.begin(), questions.begin() + 2),
              (std::set<std::u16string>{Question(7, 0), Question(7, 1)}));
    EXPECT_NE(questions[2], questions[3]);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(questions[i].substr(0, 3), u"q 1") << ToUtf8(questions[i]);
    }
}

TEST_F(PuzzleLoaderTest, FewerThanFourRowsGiveTheDefaultClues) {
    WriteContent("Trivia", TriviaTable({{7, 3}}));
    Launch();
    Load(7);
    ASSERT_TRUE(loader->IsPuzzleLoaded());
    std::vector<CrosticEntry> expected;
    for (int k = 1; k <= 4; ++k) {
        expected.push_back({ToUtf16("سوال پیشفرض " + std::to_string(k)),
                            ToUtf16("پاسخ پیشفرض " + std::to_string(k)), u"پیشفرض"});
    }
    EXPECT_EQ(loader->PuzzleData()->entries, expected);
}

TEST_F(PuzzleLoaderTest, ExactlyFourRowsComeInTheOrderOfTheSeededDraws) {
    WriteContent("Trivia", TriviaTable({{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    Launch();
    Load(7);
    // Level 7 has no rows: all four come from the rest, drawn one by one from what is left.
    std::vector<std::u16string> left = {Question(1, 0), Question(2, 0), Question(3, 0), Question(4, 0)};
    std::vector<std::u16string> expected;
    SeededRandom random(7);
    while (!left.empty()) {
        const int index = random.Next(static_cast<int>(left.size()));
        expected.push_back(left[index]);
        left.erase(left.begin() + index);
    }
    EXPECT_EQ(Questions(), expected);
    EXPECT_NE(expected.front(), Question(1, 0)) << "a level-7 seed that keeps the pool order shows nothing";
}

TEST_F(PuzzleLoaderTest, ADeletedFileIsRegeneratedWithAllOthers) {
    Launch();
    std::filesystem::remove(dataDir / ".cache" / "data_3.bin");
    std::filesystem::remove(dataDir / ".cache" / "data_5.bin");
    log.lines.clear();
    Load(3);
    ExpectLoaded(3);
    EXPECT_EQ(CacheFiles().size(), static_cast<size_t>(LEVELS));
    EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated secure directory: "), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved encrypted core puzzle"), LEVELS);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(receiver->received.back()->level, 3);
}

TEST_F(PuzzleLoaderTest, ALevelBeyondTheTableEndsAfterOneRebuild) {
    Launch();
    log.lines.clear();
    Load(LEVELS + 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to generate encrypted puzzle file after fallback"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated secure directory: "), 1);
    EXPECT_FALSE(loader->IsPuzzleLoaded());
    EXPECT_EQ(loader->PuzzleData(), nullptr);
    EXPECT_EQ(receiver->received.size(), 1u);
    Frames(10);
    EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated secure directory: "), 1);
}

TEST_F(PuzzleLoaderTest, AnUnreadableLevelFileRebuildsTheCacheOnceAndLoads) {
    Launch();
    const std::filesystem::path file = dataDir / ".cache" / "data_2.bin";
    std::string error;
    const std::string good = *Secure().ReadDecrypted(file);
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* message;
    } cases[] = {
        {"truncated", [&] { std::filesystem::resize_file(file, 37); }, "Failed to decrypt puzzle 2"},
        {"empty file", [&] { std::filesystem::resize_file(file, 0); }, "Failed to decrypt puzzle 2"},
        {"written by another build",
         [&] {
             SecureFile("another password", {1, 2, 3}, 1000).WriteEncrypted(file, good, error);
         },
         "Failed to decrypt puzzle 2"},
        {"an empty text", [&] { Secure().WriteEncrypted(file, "", error); }, "Failed to decrypt puzzle 2"},
        {"not JSON", [&] { Secure().WriteEncrypted(file, "{\"level\": 2,", error); },
         "Failed to deserialize core puzzle 2: "},
        {"a JSON list", [&] { Secure().WriteEncrypted(file, "[]", error); },
         "Failed to deserialize core puzzle 2: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        log.lines.clear();
        Load(2);
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated secure directory: "), 1);
        ExpectLoaded(2);
        EXPECT_EQ(Secure().ReadDecrypted(file), good);
    }
}

TEST_F(PuzzleLoaderTest, TheDirectLoadReadsWithoutHandingOverAndReportsWhatItCannotRead) {
    Launch();
    const size_t handedOver = receiver->received.size();
    const std::shared_ptr<const CrosticData> puzzle = loader->LoadPuzzleFromJson(4);
    ASSERT_NE(puzzle, nullptr);
    ExpectLoaded(4);
    EXPECT_EQ(puzzle, loader->PuzzleData());

    std::string error;
    ASSERT_TRUE(Secure().WriteEncrypted(dataDir / ".cache" / "data_2.bin", "not json", error));
    log.lines.clear();
    EXPECT_EQ(loader->LoadPuzzleFromJson(2), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "LoadPuzzleFromJson: puzzle 2 is not valid JSON: "), 1);

    const std::filesystem::path missing = dataDir / ".cache" / "data_6.bin";
    std::filesystem::remove(missing);
    EXPECT_EQ(loader->LoadPuzzleFromJson(6), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Encrypted file not found: " + missing.string() + ". Regenerating all..."),
              1);
    Frames(2);
    EXPECT_TRUE(std::filesystem::exists(missing));
    EXPECT_EQ(receiver->received.size(), handedOver);
}

TEST_F(PuzzleLoaderTest, ChangedPuzzlesOrCacheSettingsRebuildTheCacheOnceAtTheNextStart) {
    Launch();
    const std::string builtFrom = preferences->GetString(PuzzleLoader::CACHE_FINGERPRINT_KEY);
    EXPECT_FALSE(builtFrom.empty());

    // A content update: the new quote reaches the installed game.
    WriteContent("Main", MainTable(LEVELS + 2));
    log.lines.clear();
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved encrypted core puzzle"), LEVELS + 2);
    ExpectLoaded(1);
    EXPECT_NE(preferences->GetString(PuzzleLoader::CACHE_FINGERPRINT_KEY), builtFrom);
    log.lines.clear();
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved encrypted core puzzle"), 0);

    // A build with another password: rebuilt, not left undecryptable.
    WriteSettings("the password of a later build");
    log.lines.clear();
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved encrypted core puzzle"), LEVELS + 2);
    ExpectLoaded(1);
    Load(LEVELS + 2);
    ExpectLoaded(LEVELS + 2);

    // An install from before the fingerprint was kept is rebuilt once.
    preferences->DeleteKey(PuzzleLoader::CACHE_FINGERPRINT_KEY);
    log.lines.clear();
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Info, "Saved encrypted core puzzle"), LEVELS + 2);
}

TEST_F(PuzzleLoaderTest, AContentUpdateThatCannotBeReadKeepsTheWorkingCache) {
    Launch();
    WriteContent("Main", "[{\"متنیابیت\": ");
    log.lines.clear();
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Warning, "the cache is kept"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated"), 0);
    ExpectLoaded(1);
}

TEST_F(PuzzleLoaderTest, TheHandOverWaitsFiveSecondsForTheGameScreen) {
    Launch(false);
    ASSERT_TRUE(loader->IsPuzzleLoaded());
    // Loaded in the second frame; 4.88 s later it still waits, by 5.18 s it gave up.
    Frames(60 * 5 - 8);
    EXPECT_EQ(log.Count(LogLevel::Error, "GameManager not ready"), 0);
    Frames(18);
    EXPECT_EQ(log.Count(LogLevel::Error, "GameManager not ready"), 1);
    ExpectLoaded(1);

    // A game screen that comes up within the wait gets the puzzle at its next look.
    loader->StartRoutine(loader->LoadPuzzleFromExcel(5));
    Frames(60 * 2);
    Receiver& late = runtime.SceneRoot().CreateChild("LateGame").AddComponent<Receiver>();
    loader->SetGameManager(&late);
    Frames(7);
    ASSERT_EQ(late.received.size(), 1u);
    EXPECT_EQ(late.received[0]->level, 5);

    // A game screen that is destroyed is no longer a receiver.
    runtime.Destroy(&late.Object());
    Frames(1);
    EXPECT_EQ(loader->GameManagerInstance(), nullptr);
}

TEST_F(PuzzleLoaderTest, TheMaxPuzzleCountIsTheTablesRowCountOrZeroWithoutOne) {
    Launch();
    Launch();
    log.lines.clear();
    EXPECT_EQ(loader->GetMaxPuzzleCount(), LEVELS);
    EXPECT_EQ(log.Count(LogLevel::Info, "Max puzzle count: 8"), 1);

    std::filesystem::remove(contentDir / "Main.json");
    Launch();
    EXPECT_EQ(loader->GetMaxPuzzleCount(), 0);
    EXPECT_EQ(loader->GetMaxPuzzleCount(), 0);
    WriteContent("Main", MainTable(3));
    EXPECT_EQ(loader->GetMaxPuzzleCount(), 3);
}

TEST_F(PuzzleLoaderTest, BadTablesAreLoggedAndTheGameGoesOn) {
    const std::string goodMain = MainTable(3);
    const std::string goodTrivia = TriviaTable({{1, 4}});
    const struct {
        std::optional<std::string> main, trivia;
        const char* message;
    } cases[] = {
        {"", goodTrivia, "Failed to parse puzzle JSON: "},
        {"not json", goodTrivia, "Failed to parse puzzle JSON: "},
        {"[{\"متنیابیت\": \"x\"}", goodTrivia, "Failed to parse puzzle JSON: "},
        {"{\"متنیابیت\": \"x\"}", goodTrivia, "Failed to parse puzzle JSON: "},
        {"[1, 2]", goodTrivia, "Failed to parse puzzle JSON: "},
        {"[null]", goodTrivia, "Failed to parse puzzle JSON: "},
        {"[{\"متنیابیت\": 5}]", goodTrivia, "Failed to parse puzzle JSON: "},
        {"[{\"سراینده\": [\"حافظ\"]}]", goodTrivia, "Failed to parse puzzle JSON: "},
        {"[{\"متنیابیت\": \"\xFF\xFE\"}]", goodTrivia, "Failed to parse puzzle JSON: "},
        {"[]", goodTrivia, "Failed to generate encrypted puzzle file after fallback"},
        {"null", goodTrivia, "Failed to generate encrypted puzzle file after fallback"},
        {std::nullopt, goodTrivia, "cannot load the puzzle table"},
    };
    int install = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main.value_or("(no Main)") + " | " + c.trivia.value_or("(no Trivia)"));
        Use(temp.Path() / ("bad-" + std::to_string(install++)));
        if (c.main) {
            WriteContent("Main", *c.main);
        }
        if (c.trivia) {
            WriteContent("Trivia", *c.trivia);
        }
        log.lines.clear();
        Launch();
        Frames(2);
        EXPECT_GE(log.Count(LogLevel::Error, c.message), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "A routine stopped"), 0);
        EXPECT_TRUE(preferences->HasKey(PuzzleLoader::GAME_INITIALIZED_KEY));
        EXPECT_FALSE(loader->IsPuzzleLoaded());
        EXPECT_EQ(loader->PuzzleData(), nullptr);
        EXPECT_TRUE(receiver->received.empty());
        EXPECT_TRUE(CacheFiles().empty());
        if (!c.main || *c.main != goodMain) {
            EXPECT_EQ(loader->GetMaxPuzzleCount(), 0);
        }
    }
}

// The puzzle files do not need the pool. Only a pool that is missing or not JSON leaves every
// level the default clues; a row of a wrong type is skipped, naming it, and the rest are used.
TEST_F(PuzzleLoaderTest, ABadTriviaPoolStillWritesTheLevelsAndOnlyItsBadRowsAreLeftOut) {
    const std::string fourForLevelOne = TriviaTable({{1, 4}});
    const std::string withBadRows = fourForLevelOne.substr(0, fourForLevelOne.size() - 1) +
                                    ",\"سوال\", {\"سوال\": 3}, {\"مرحله\": \"7\"}, {\"مرحله\": 99999999999},"
                                    " {\"درجهسختی\": 1.5}]";
    const struct {
        std::optional<std::string> trivia;
        const char* message;
        bool defaults;
    } cases[] = {
        {"", "Failed to parse trivia JSON: ", true},
        {"{}", "Failed to parse trivia JSON: ", true},
        {"not json", "Failed to parse trivia JSON: ", true},
        {std::nullopt, "the trivia resource \"Trivia\" was not found", true},
        {withBadRows, "skipping trivia row 5: a trivia row is not a JSON object", false},
        {withBadRows, "skipping trivia row 6: \"سوال\" is not a text", false},
        {withBadRows, "skipping trivia row 9: \"درجهسختی\" is not a whole number", false},
    };
    int install = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trivia.value_or("(no Trivia)") + " | " + c.message);
        Use(temp.Path() / ("pool-" + std::to_string(install++)));
        WriteContent("Main", MainTable(3));
        if (c.trivia) {
            WriteContent("Trivia", *c.trivia);
        }
        log.lines.clear();
        Launch();
        EXPECT_GE(log.Count(LogLevel::Error, c.message), 1);
        EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"data_1.bin", "data_2.bin", "data_3.bin"}));
        ExpectLoaded(1);
        EXPECT_EQ(receiver->received.size(), 1u);
        if (c.defaults) {
            EXPECT_EQ(Questions().front(), u"سوال پیشفرض 1");
        } else {
            for (int row = 1; row <= 9; ++row) {
                const bool bad = row >= 5;
                EXPECT_EQ(log.Count(LogLevel::Error, "skipping trivia row " + std::to_string(row) + ":") > 0,
                          bad)
                    << row;
            }
            std::vector<std::u16string> questions = Questions();
            std::sort(questions.begin(), questions.end());
            EXPECT_EQ(questions, (std::vector<std::u16string>{Question(1, 0), Question(1, 1), Question(1, 2),
                                                              Question(1, 3)}));
        }
        // Later launches load from the files without rebuilding them.
        log.lines.clear();
        Launch();
        ExpectLoaded(1);
        EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated"), 0);
    }
}

// A work clock that moves on by a fixed step each time it is read.
class SteppingClock : public WorkClock {
  public:
    explicit SteppingClock(double step) : step(step) {}
    double Seconds() const override { return now += step; }

  private:
    double step;
    mutable double now = 0.0;
};

// Rows past the content limits get no file but keep their level number, so the levels after them
// are where the stored progress expects them; opening one ends without a rebuild.
TEST_F(PuzzleLoaderTest, RowsPastTheContentLimitsAreRefusedAndKeepTheirLevelNumbers) {
    nlohmann::json table = nlohmann::json::parse(MainTable(5));
    std::string longQuote;
    for (int i = 0; i < 41; ++i) {
        longQuote += "کتابی ";  // 5 letters a word: 205 letters in all
    }
    table[1][PuzzleRow::PHRASE_KEY] = longQuote;
    table[3][PuzzleRow::PHRASE_KEY] = "آب " + ToUtf8(std::u16string(11, u'ب'));
    WriteContent("Main", table.dump());
    Launch();
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"data_1.bin", "data_3.bin", "data_5.bin"}));
    EXPECT_GE(log.Count(LogLevel::Error,
                        "puzzle 2 is refused and unavailable: the quote has 205 letters (at most 200)"),
              1);
    EXPECT_GE(log.Count(LogLevel::Error, "puzzle 4 is refused and unavailable: word «" +
                                             ToUtf8(std::u16string(11, u'ب')) + "» has 11 letters"),
              1);
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(loader->IsLevelUnavailable(level), level == 2 || level == 4) << level;
    }
    log.lines.clear();
    Load(3);
    ExpectLoaded(3);
    Load(4);
    EXPECT_FALSE(loader->IsPuzzleLoaded());
    EXPECT_EQ(log.Count(LogLevel::Error, "puzzle 4 is unavailable"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated"), 0);
}

// A long table is written over several frames, each spending about the frame budget, and the
// progress goes from 0 to 1 meanwhile; a level asked for during the build waits for it rather
// than starting a second one.
TEST_F(PuzzleLoaderTest, TheFirstLaunchBuildIsSpreadOverFramesWithItsProgressShown) {
    WriteContent("Main", MainTable(40));
    // Each read of the clock is 2 ms later: four files a frame.
    SteppingClock clock(0.002);
    services.workClock = &clock;
    PuzzleLoader::AllTrivia.reset();
    Build([this](ScreenObject& root) {
        loader = &root.CreateChild("Loader").AddComponent<PuzzleLoader>();
        receiver = &root.CreateChild("Game").AddComponent<Receiver>();
        loader->SetGameManager(receiver);
    });
    std::vector<float> seen;
    for (int frame = 0; frame < 40 && (seen.empty() || loader->BuildProgress()); ++frame) {
        if (const std::optional<float> progress = loader->BuildProgress()) {
            seen.push_back(*progress);
        }
        if (frame == 2) {
            loader->StartRoutine(loader->LoadAfterFirstLaunch(7));
        }
        Frames(1);
    }
    EXPECT_FALSE(loader->BuildProgress().has_value());
    ASSERT_GE(seen.size(), 8u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_LT(seen.back(), 1.0f);
    EXPECT_EQ(CacheFiles().size(), 40u);
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Info, "Cleared and recreated"), 1);
    ASSERT_FALSE(receiver->received.empty());
}

}  // namespace
}  // namespace crostic
