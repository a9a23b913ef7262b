#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPurchase.h"
#include "platform/Base64.h"
#include "platform/SecurityCheck.h"

namespace crostic {

namespace {

using namespace test_purchase;

// The text with the character at index changed to another of the same alphabet.
std::string ChangeAt(std::string text, size_t index) {
    text[index] = text[index] == 'A' ? 'B' : 'A';
    return text;
}

}  // namespace

TEST(SecurityCheckTest, VerifiesOnlyTheSignedBytesWithTheirSignature) {
    const SecurityCheck check = SecurityCheck::Enable(PUBLIC_KEY);
    ASSERT_TRUE(check.IsUsable()) << check.Problem();
    const std::string record = RECORD;
    const std::string signature = SIGNATURE;
    struct Case {
        const char* what;
        std::string data;
        std::string signature;
        bool verifies;
    };
    std::string oneByte = record;
    oneByte[record.find("500")] = '9';  // 500 coins become 900
    const std::vector<Case> cases = {
        {"the record as signed", record, signature, true},
        {"one byte of the JSON changed", oneByte, signature, false},
        {"a space added to the JSON", record + " ", signature, false},
        {"one character of the signature changed", record, ChangeAt(signature, 40), false},
        {"the signature cut short", record, signature.substr(0, signature.size() - 4), false},
        {"a signature that is not Base64", record, "***" + signature.substr(3), false},
        {"no signature", record, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check.Verify(c.data, c.signature), c.verifies) << c.what;
    }
}

TEST(SecurityCheckTest, AKeyThatIsNotAnRsaPublicKeyVerifiesNothing) {
    const std::vector<uint8_t> noise = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::string publicKey = PUBLIC_KEY;
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"", "empty"},
        {"not a key at all!", "not Base64"},
        {Base64::Encode(noise), "not a public key"},
        {publicKey.substr(0, publicKey.size() - 8), "not a public key"},
        {EC_PUBLIC_KEY, "not an RSA key"},
    };
    for (const auto& [key, why] : keys) {
        const SecurityCheck check = SecurityCheck::Enable(key);
        EXPECT_FALSE(check.IsUsable()) << key;
        EXPECT_NE(check.Problem().find(why), std::string::npos) << key << ": " << check.Problem();
        EXPECT_FALSE(check.Verify(RECORD, SIGNATURE)) << key;
    }
}

TEST(SecurityCheckTest, Base64RoundTripsAndRefusesBrokenText) {
    for (const std::vector<uint8_t>& bytes :
         std::vector<std::vector<uint8_t>>{{}, {0}, {0xFF, 0x00}, {1, 2, 3}, {0xFB, 0xFF, 0xBF, 0x7F}}) {
        const std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
    EXPECT_EQ(Base64::Encode({'M', 'a', 'n'}), "TWFu");
    for (const char* broken : {"TWF", "TW=u", "T WFu", "TWFu====", "TW-u"}) {
        EXPECT_FALSE(Base64::Decode(broken).has_value()) << broken;
    }
}

}  // namespace crostic
