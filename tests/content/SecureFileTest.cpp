#include "content/SecureFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/CrosticData.h"
#include "platform/BuildSettings.h"
#include "platform/TempDir.h"

namespace crostic {
namespace {

std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t b : bytes) {
        text.push_back(DIGITS[b >> 4]);
        text.push_back(DIGITS[b & 0x0F]);
    }
    return text;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Standard output of a shell command, or nothing when it fails.
std::optional<std::string> RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    return pclose(pipe) == 0 ? std::optional<std::string>(output) : std::nullopt;
}

class SecureFileTest : public ::testing::Test {
  protected:
    const std::vector<uint8_t> salt = {0x80, 0xbf, 0xf1, 0xbd, 0xba, 0xd9, 0x23,
                                       0x58, 0xcc, 0x58, 0x35, 0x3b, 0xbe};
    SecureFile secure{"password-of-the-test", salt, 1000};
    TempDir dir;
    std::filesystem::path file = dir.Path() / "data_1.bin";

    void Write(std::string_view text) {
        std::string error;
        ASSERT_TRUE(secure.WriteEncrypted(file, text, error)) << error;
    }
};

// RFC 6070 (the 16777216-iteration vector is left out for time).
TEST(SecureFileDerivation, Pbkdf2HmacSha1GivesTheRfc6070Vectors) {
    const struct {
        std::string password, salt;
        int iterations;
        size_t length;
        const char* expected;
    } cases[] = {
        {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        const auto derived = SecureFile::DeriveBytes(c.password, Bytes(c.salt), c.iterations, c.length);
        ASSERT_TRUE(derived);
        EXPECT_EQ(Hex(*derived), c.expected) << c.password << " x" << c.iterations;
    }
    EXPECT_EQ(SecureFile::DeriveBytes("password", Bytes("salt"), 0, 20), std::nullopt);
}

// The build's own settings; the key and initialisation vector come from the openssl tool, not from
// our derivation, and the tool decrypts our file.
TEST(SecureFileDerivation, TheOpenSslToolDecryptsAFileWrittenWithTheBuildSettings) {
    if (!RunCommand("openssl version >/dev/null 2>&1")) {
        GTEST_SKIP() << "the openssl tool is not installed";
    }
    const BuildSettings settings =
        BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / "config/settings.json");
    const std::string password = settings.GetString(SecureFile::PASSWORD_SETTING);
    const std::vector<uint8_t> salt = settings.GetBytes(SecureFile::SALT_SETTING);
    ASSERT_EQ(salt.size(), 13u);
    ASSERT_EQ(password.find('\''), std::string::npos);
    const int iterations = settings.GetInt(SecureFile::ITERATIONS_SETTING, 0);
    ASSERT_EQ(iterations, 1000);

    const std::optional<std::string> derived = RunCommand(
        "openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt 'pass:" + password +
        "' -kdfopt hexsalt:" + Hex(salt) + " -kdfopt iter:" + std::to_string(iterations) + " PBKDF2");
    ASSERT_TRUE(derived);
    std::string hex;
    for (const char c : *derived) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            hex.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    ASSERT_EQ(hex.size(), 96u) << *derived;

    TempDir dir;
    CrosticData puzzle =
        CrosticData::FromPuzzleRow({u"بشنو این نی چون شکایت می\u200Cکند", u"مولوی", u"", u"شعر"}, 5);
    const std::string json = puzzle.ToJson();
    std::string error;
    ASSERT_TRUE(SecureFile::FromSettings(settings).WriteEncrypted(dir.Path() / "data_5.bin", json, error))
        << error;

    const std::filesystem::path out = dir.Path() / "plain.json";
    ASSERT_TRUE(RunCommand("openssl enc -d -aes-256-cbc -K " + hex.substr(0, 64) + " -iv " + hex.substr(64) +
                           " -in '" + (dir.Path() / "data_5.bin").string() + "' -out '" + out.string() +
                           "'"));
    EXPECT_EQ(ReadBytes(out), json);
}

TEST_F(SecureFileTest, TheSameTextGivesTheSameBytesAndLengthsFollowThePadding) {
    Write("{\"level\": 1}");
    const std::string first = ReadBytes(file);
    Write("{\"level\": 1}");
    EXPECT_EQ(ReadBytes(file), first);

    const struct { size_t plain, file; } sizes[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {32, 48}};
    for (const auto& s : sizes) {
        const std::string text(s.plain, 'x');
        Write(text);
        EXPECT_EQ(std::filesystem::file_size(file), s.file) << s.plain;
        EXPECT_EQ(secure.ReadDecrypted(file), text) << s.plain;
    }
}

TEST_F(SecureFileTest, PersianWithJoinersRoundTripsAndALeadingByteOrderMarkIsSkipped) {
    const std::string persian = "الا یا ایها الساقی / که عشق آسان نمود اول ولی افتاد مشکل\u200Cها";
    Write(persian);
    EXPECT_EQ(secure.ReadDecrypted(file), persian);
    Write("\xEF\xBB\xBF" + persian);
    EXPECT_EQ(secure.ReadDecrypted(file), persian);
}

TEST_F(SecureFileTest, DamagedMissingOrForeignFilesReadAsNothing) {
    const std::string text(40, 'p');  // three blocks
    Write(text);
    const std::string bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), 48u);

    const struct {
        const char* what;
        std::string content;
    } damaged[] = {
        {"truncated inside a block", bytes.substr(0, 47)},
        {"truncated to whole blocks", bytes.substr(0, 32)},
        {"empty", ""},
        {"last byte flipped", bytes.substr(0, 47) + static_cast<char>(bytes[47] ^ 0x5A)},
    };
    for (const auto& d : damaged) {
        WriteBytes(file, d.content);
        EXPECT_EQ(secure.ReadDecrypted(file), std::nullopt) << d.what;
    }

    Write(text);
    EXPECT_EQ(SecureFile("another password", salt, 1000).ReadDecrypted(file), std::nullopt);
    EXPECT_EQ(SecureFile("password-of-the-test", {1, 2, 3}, 1000).ReadDecrypted(file), std::nullopt);
    EXPECT_EQ(secure.ReadDecrypted(dir.Path() / "absent.bin"), std::nullopt);
    EXPECT_EQ(secure.ReadDecrypted(dir.Path()), std::nullopt);
}

TEST_F(SecureFileTest, FailuresToWriteAreReportedAndAnUnusableKeyNeitherWritesNorReads) {
    std::string error;
    EXPECT_FALSE(secure.WriteEncrypted(dir.Path() / "absent" / "data_1.bin", "x", error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;

    Write("x");
    const SecureFile unusable("password-of-the-test", salt, 0);
    EXPECT_FALSE(unusable.IsReady());
    error.clear();
    EXPECT_FALSE(unusable.WriteEncrypted(dir.Path() / "data_2.bin", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(unusable.ReadDecrypted(file), std::nullopt);
}

TEST_F(SecureFileTest, TheSettingsDigestFollowsEveryCacheSetting) {
    const std::string digest = secure.SettingsDigest();
    EXPECT_EQ(digest.size(), 64u);
    EXPECT_EQ(SecureFile("password-of-the-test", salt, 1000).SettingsDigest(), digest);
    EXPECT_NE(SecureFile("password-of-the-tesT", salt, 1000).SettingsDigest(), digest);
    EXPECT_NE(SecureFile("password-of-the-test", {1}, 1000).SettingsDigest(), digest);
    EXPECT_NE(SecureFile("password-of-the-test", salt, 1001).SettingsDigest(), digest);
}

// The cache settings a build must carry; any fault names the setting and leaves the key unusable,
// so a wrong key never reaches the cache.
TEST(SecureFileSettings, AFaultInTheCacheSettingsNamesTheSettingAndGivesNoKey) {
    TempDir dir;
    struct Case {
        const char* json;
        const char* named;  // "" for sound settings
    };
    const Case cases[] = {
        {R"({"cachePassword": "p", "cacheSalt": "0a", "cacheIterations": 1})", ""},
        {R"({"cachePassword": "p", "cacheSalt": "0A1b", "cacheIterations": 100000})", ""},
        {R"({"cacheSalt": "0a", "cacheIterations": 1000})", "cachePassword is missing"},
        {R"({"cachePassword": "", "cacheSalt": "0a", "cacheIterations": 1000})", "cachePassword"},
        {R"({"cachePassword": 7, "cacheSalt": "0a", "cacheIterations": 1000})", "cachePassword"},
        {R"({"cachePassword": "p", "cacheIterations": 1000})", "cacheSalt is missing"},
        {R"({"cachePassword": "p", "cacheSalt": "", "cacheIterations": 1000})", "cacheSalt"},
        {R"({"cachePassword": "p", "cacheSalt": "0g", "cacheIterations": 1000})", "cacheSalt"},
        {R"({"cachePassword": "p", "cacheSalt": "abc", "cacheIterations": 1000})", "cacheSalt"},
        {R"({"cachePassword": "p", "cacheSalt": "0a"})", "cacheIterations is missing"},
        {R"({"cachePassword": "p", "cacheSalt": "0a", "cacheIterations": 0})", "cacheIterations"},
        {R"({"cachePassword": "p", "cacheSalt": "0a", "cacheIterations": -5})", "cacheIterations"},
        {R"({"cachePassword": "p", "cacheSalt": "0a", "cacheIterations": 100001})", "cacheIterations"},
        {R"({"cachePassword": "p", "cacheSalt": "0a", "cacheIterations": 2000000000})", "cacheIterations"},
        {R"({"cachePassword": "p", "cacheSalt": "0a", "cacheIterations": 1.5})", "cacheIterations"},
        {R"(["cachePassword"])", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::ofstream(dir.Path() / "settings.json", std::ios::trunc) << c.json;
        const BuildSettings settings = BuildSettings::Load(dir.Path() / "settings.json");
        const std::string problem = SecureFile::SettingsProblem(settings);
        if (std::string_view(c.named).empty()) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(SecureFile::FromSettings(settings).IsReady());
        } else {
            EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
            EXPECT_FALSE(SecureFile::FromSettings(settings).IsReady());
        }
    }
    const BuildSettings absent = BuildSettings::Load(dir.Path() / "absent.json");
    EXPECT_NE(SecureFile::SettingsProblem(absent).find("absent.json"), std::string::npos);
}

}  // namespace
}  // namespace crostic
