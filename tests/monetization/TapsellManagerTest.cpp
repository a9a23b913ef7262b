#include <climits>
#include <fstream>
#include <vector>

#include "AdsFixture.h"

namespace crostic {
namespace {

using TapsellManagerTest = AdsFixture;

// Six wins in one visit of the scene, each followed by enough frames for a requested
// interstitial to load and show; a shown one is closed before the next win.
struct WinsCase {
    const char* name;
    AdAnswer answer;
    std::vector<bool> shown;
    std::vector<int> counter;
    int requestErrors;
};

class LevelAdShowTest : public AdsFixture, public ::testing::WithParamInterface<WinsCase> {};

TEST_P(LevelAdShowTest, EveryThirdWinRequestsAnInterstitialUnlessARequestFailed) {
    const WinsCase& c = GetParam();
    Start(c.answer);
    Frames(2);
    for (size_t win = 0; win < c.shown.size(); ++win) {
        ads->LevelAdShow();
        Frames(3);
        EXPECT_EQ(FullScreenShowing(), c.shown[win]) << "win " << win + 1;
        EXPECT_EQ(ads->VideoAdCounter, c.counter[win]) << "win " << win + 1;
        if (FullScreenShowing()) {
            AdLayer::live->CloseFullScreen();
            Frames(1);
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "HERE"), 6);
    int requestErrors = 0;
    for (const auto& [level, line] : log.lines) {
        requestErrors += line.rfind("Error ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(requestErrors, c.requestErrors);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LevelAdShowTest,
    ::testing::Values(
        WinsCase{"Fill", AdAnswer::Fill, {false, false, true, false, false, true}, {1, 2, 0, 1, 2, 0}, 0},
        // The response resets the counter even though its show then fails.
        WinsCase{"ShowError",
                 AdAnswer::ShowError,
                 {false, false, false, false, false, false},
                 {1, 2, 0, 1, 2, 0},
                 0},
        // A failed request leaves the counter past 2: no other interstitial in this
        // visit (the two errors at start are the rewarded video's and the banner's).
        WinsCase{"RequestError",
                 AdAnswer::RequestError,
                 {false, false, false, false, false, false},
                 {1, 2, 3, 4, 5, 6},
                 3},
        WinsCase{
            "NoFill", AdAnswer::NoFill, {false, false, false, false, false, false}, {1, 2, 3, 4, 5, 6}, 3}),
    [](const ::testing::TestParamInfo<WinsCase>& info) { return std::string(info.param.name); });

TEST_F(TapsellManagerTest, TheWinCounterStopsAtTheLargestValue) {
    Start(AdAnswer::Fill);
    ads->VideoAdCounter = INT_MAX;
    ads->LevelAdShow();
    Frames(3);
    EXPECT_EQ(ads->VideoAdCounter, INT_MAX);
    EXPECT_FALSE(FullScreenShowing());
}

TEST_F(TapsellManagerTest, AVideoWatchedToTheEndPaysOnceAndTheNextLoadsWhileItPlays) {
    Start(AdAnswer::Fill);
    Frames(2);
    ASSERT_TRUE(ads->RewardedReady());
    EXPECT_TRUE(network->Consented());
    ads->CoinReward();
    EXPECT_FALSE(ads->RewardedReady());
    Frames(1);
    EXPECT_TRUE(FullScreenShowing());
    EXPECT_EQ(Coins(), 100);
    Frames(2);
    EXPECT_EQ(Coins(), 125);
    EXPECT_TRUE(ads->RewardedReady());
    Frames(6);
    AdLayer::live->CloseFullScreen();
    Frames(3);
    EXPECT_EQ(Coins(), 125);
    EXPECT_EQ(log.Count(LogLevel::Info, "onReward " + ads->Rewarded_ZONE_ID), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "onCloseAd " + ads->Rewarded_ZONE_ID), 1);
}

TEST_F(TapsellManagerTest, AVideoClosedEarlyPaysNothing) {
    Start(AdAnswer::Fill);
    Frames(2);
    ads->CoinReward();
    Frames(1);
    ASSERT_TRUE(FullScreenShowing());
    AdLayer::live->CloseFullScreen();
    Frames(8);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(log.Count(LogLevel::Info, "onReward"), 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "onCloseAd"), 1);
}

TEST_F(TapsellManagerTest, AVideoAskedForBeforeOneLoadedOnlyLogsTheNetworksAnswer) {
    Start(AdAnswer::Fill);
    ads->CoinReward();
    Frames(2);
    EXPECT_FALSE(FullScreenShowing());
    EXPECT_EQ(log.Count(LogLevel::Error, "onError No ad has the response id ''"), 1);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(TapsellManagerTest, ARewardEarnedAsTheSceneChangesIsStillPaidOnce) {
    Start(AdAnswer::Fill, false);
    store.SetInt("Coins", 100);
    Frames(2);
    ads->CoinReward();
    Frames(1);
    // The video ends in the frame that also leaves the scene: its word arrives afterwards,
    // where neither the controller nor a wallet stands.
    runtime.LoadScene("Elsewhere");
    Frames(1);
    EXPECT_EQ(ads.Get(), nullptr);
    Frames(4);
    EXPECT_EQ(Coins(), 125);
    EXPECT_FALSE(FullScreenShowing());
    EXPECT_EQ(log.Count(LogLevel::Info, "onReward"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "onCloseAd"), 1);
}

TEST_F(TapsellManagerTest, AnInterstitialLoadingAfterItsSceneIsGoneIsNotShown) {
    Start(AdAnswer::Fill);
    Frames(2);
    for (int win = 0; win < 3; ++win) {
        ads->LevelAdShow();
    }
    runtime.LoadScene("Elsewhere");
    Frames(4);
    EXPECT_FALSE(FullScreenShowing());
    EXPECT_EQ(log.Count(LogLevel::Info, "onOpenAd " + std::string("c80fa0604666d819ac0c5652")), 0);
}

TEST_F(TapsellManagerTest, MalformedKeysLeaveAdsOffWithOneLogLine) {
    const auto file = dir.Path() / "settings.json";
    std::ofstream(file) << R"({"adAppKey": "short", "adRewardedZoneId": "b95437c5a5d284414f723cdc",
        "adInterstitialZoneId": "c80fa0604666d819ac0c5652", "adBannerZoneId": "76b738ac670aa990e9307e52"})";
    settings = BuildSettings::Load(file);
    Start(AdAnswer::Fill);
    Frames(3);
    EXPECT_FALSE(ads->AdsOn());
    ads->CoinReward();
    ads->LevelAdShow();
    Frames(3);
    EXPECT_EQ(AdLayer::live.Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "adAppKey is malformed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Initialized"), 0);
}

}  // namespace
}  // namespace crostic
