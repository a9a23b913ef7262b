#include <gtest/gtest.h>

#include "scenes/VerseLines.h"

namespace crostic {
namespace {

TEST(VerseLinesTest, SplitsAVerseIntoItsTwoHemistichsAndLeavesProseWhole) {
    const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
        {u"آب دریا / باد", {u"آب دریا", u"باد"}},
        {u"در نومیدی بسی امید است\nپایان شب سیه سپید است",
         {u"در نومیدی بسی امید است", u"پایان شب سیه سپید است"}},
        {u"  بی‌مایه فطیر است ", {u"بی‌مایه فطیر است"}},
        {u"آب // باد", {u"آب", u"باد"}},
        {u" / باد", {u"باد"}},
        {u"", {}},
    };
    for (const auto& [text, parts] : cases) {
        EXPECT_EQ(VerseLines::Hemistichs(text), parts);
    }
}

}  // namespace
}  // namespace crostic
