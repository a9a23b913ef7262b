#include "monetization/PurchaseSigner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "monetization/LocalStore.h"
#include "platform/LogCapture.h"
#include "platform/TempDir.h"

namespace crostic {
namespace {

// The key file is read when the signer is first asked for, not when it is made: a file that
// holds no key is logged then, once, however often it is asked.
TEST(PurchaseSignerTest, TheKeyFileIsReadAtTheFirstSignatureAndAMissingKeyIsLoggedOnce) {
    TempDir dir;
    std::ofstream(dir.Path() / "not-a-key.pem") << "-----BEGIN NOTHING-----\n";
    struct Case {
        const char* name;
        std::filesystem::path file;
        bool signs;
    };
    const Case cases[] = {
        {"the game's key", std::filesystem::path(CROSTIC_SOURCE_DIR) / LocalStore::SIGNING_KEY_FILE, true},
        {"no such file", dir.Path() / "absent.pem", false},
        {"a file without a key", dir.Path() / "not-a-key.pem", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const PurchaseSigner signer = PurchaseSigner::FromPemFile(c.file);
        EXPECT_EQ(log.Count(LogLevel::Error, "no RSA private key"), 0);
        EXPECT_EQ(signer.CanSign(), c.signs);
        const std::string signature = signer.Sign("{\"orderId\":\"1\"}");
        EXPECT_EQ(signature.empty(), !c.signs);
        EXPECT_EQ(signer.Sign("{\"orderId\":\"1\"}"), signature);
        EXPECT_EQ(log.Count(LogLevel::Error, "no RSA private key"), c.signs ? 0 : 1);
    }
}

}  // namespace
}  // namespace crostic
