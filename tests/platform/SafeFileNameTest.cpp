#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "platform/PicturesFolder.h"
#include "platform/SafeFileName.h"

namespace crostic {
namespace {

TEST(SafeFileNameTest, OnlyLettersAndDigitsReachTheName) {
    struct Case {
        std::u16string text;
        std::u16string name;
    };
    const std::vector<Case> cases{
        {u"رمز بیت 12 حافظ", u"رمز-بیت-12-حافظ"},
        {u"../../etc/passwd", u"etc-passwd"},
        {u"a/b\\c:d*e?f\"g<h>i|j", u"a-b-c-d-e-f-g-h-i-j"},
        {u"..", u"quote"},
        {u"", u"quote"},
        {std::u16string(u"  نام\u200Cها\t\n") + char16_t(0) + u"x ", u"نام-ها-x"},
        {u"ضرب\u200Cالمثل.png", u"ضرب-المثل-png"},
        {u"شعرِ نو", u"شعر-نو"},
        {u"۱۲۳ abc", u"۱۲۳-abc"},
        {std::u16string(200, u'ب'), std::u16string(SafeFileName::MAX_UNITS, u'ب')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFileName::From(c.text, u"quote"), c.name);
    }
}

TEST(SafeFileNameTest, APictureNeverReplacesAnOlderOne) {
    TempDir dir;
    EXPECT_EQ(SafeFileName::Unused(dir.Path(), "بیت", ".png"), dir.Path() / "بیت.png");
    std::ofstream(dir.Path() / "بیت.png") << "x";
    EXPECT_EQ(SafeFileName::Unused(dir.Path(), "بیت", ".png"), dir.Path() / "بیت-2.png");
    std::ofstream(dir.Path() / "بیت-2.png") << "x";
    EXPECT_EQ(SafeFileName::Unused(dir.Path(), "بیت", ".png"), dir.Path() / "بیت-3.png");
}

TEST(PicturesFolderTest, TheXdgPicturesFolderWinsThenUserDirsThenHomePictures) {
    TempDir dir;
    const std::string home = (dir.Path() / "home").string();
    const std::string config = (dir.Path() / "config").string();
    std::filesystem::create_directories(config);
    std::map<std::string, std::string> env;
    auto find = [&env] {
        return PicturesFolder::Find([&env](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    };
    EXPECT_FALSE(find().has_value());
    env["HOME"] = home;
    EXPECT_EQ(find(), std::filesystem::path(home) / "Pictures");
    env["XDG_CONFIG_HOME"] = config;
    std::ofstream(std::filesystem::path(config) / "user-dirs.dirs")
        << "# written by "
           "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(find(), std::filesystem::path(home + "/Bilder"));
    env["XDG_PICTURES_DIR"] = "relative/pictures";
    EXPECT_EQ(find(), std::filesystem::path(home + "/Bilder"));
    env["XDG_PICTURES_DIR"] = "/srv/pictures";
    EXPECT_EQ(find(), std::filesystem::path("/srv/pictures"));
}

}  // namespace
}  // namespace crostic
