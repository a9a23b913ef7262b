#include "scenes/MenuScene.h"

#include <string>

#include "monetization/BannerInset.h"
#include "monetization/TapsellManager.h"
#include "platform/BackKeyTaker.h"
#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/AudioManager.h"
#include "progression/CoinManager.h"
#include "progression/DailyRewardManager.h"
#include "progression/GameStatsManager.h"
#include "progression/LevelSelectManager.h"
#include "progression/TutorialReplay.h"
#include "scenes/CoinPackOffers.h"
#include "scenes/DailyVerseCard.h"
#include "scenes/Dialogs.h"
#include "scenes/FitToText.h"
#include "scenes/Palette.h"
#include "scenes/PlaySettings.h"
#include "scenes/QuoteBookPanel.h"
#include "scenes/ReadingLook.h"
#include "scenes/ReadingRows.h"
#include "scenes/RewardBadge.h"
#include "scenes/RewardedControl.h"
#include "scenes/SceneConstants.h"
#include "scenes/SettingsPanel.h"
#include "scenes/ShopPanel.h"
#include "scenes/StatsPanel.h"
#include "scenes/Ui.h"
#include "scenes/WideScenes.h"

namespace crostic {

namespace {

constexpr float DOCK_ROUND = 132.0f;

// The backdrop: night gradient under a faint tile pattern and a ring of stars, which the menu
// zooms slowly; the arch over it stays put.
ScreenObject& BuildBackground(ScreenObject& root) {
    Ui::NightSky(root, "Sky");
    ScreenObject& background = Ui::Fill(root, "Background");
    Ui::Icon(background, "girih");
    Ui::Icon(Ui::Fill(root, "Arch"), "arch");
    return background;
}

void BuildCoins(ScreenObject& bar, CoinManager& coins, LevelSelectManager& levels) {
    ScreenObject& pill = Ui::Box(bar, "Coins", 32, 22, 250, 84);
    Image& back = Ui::Shape(pill, Palette::GLASS_DARK, 42.0f);
    back.outlineWidth = 2.0f;
    back.outlineColor = Palette::GOLD.WithAlpha(0.35f);
    ScreenObject& coin = Ui::Box(pill, "CoinIcon", 176, 12, 60, 60);
    Ui::Icon(coin, "coin");
    // The number rests at half its size and pops to 0.65 on a change.
    ScreenObject& amount = Ui::Box(pill, "Amount", 14, -8, 208, 100);
    TextLabel& amountText = Ui::Label(amount, u"0", 96.0f, FontWeight::ExtraBold, Palette::WHITE);
    amountText.wrap = false;
    amountText.autoSize = true;
    amountText.minSize = 40.0f;
    amount.Transform().localScale = {0.5f, 0.5f};
    ShopPanel::CoinPlus(pill, levels);
    coins.coinImg = &coin;
    coins.coinAmountTxt = &amountText;
}

void BuildHero(ScreenObject& root) {
    ScreenObject& hero = Ui::Box(root, "Hero", 0, 250, 1080, 480);
    Ui::Icon(Ui::Box(hero, "Emblem", 465, 10, 150, 150), "emblem");
    // The title over a dark copy of itself, a drop shadow.
    TextLabel& shadow = Dialogs::Caption(hero, "TitleShadow", 90, 174, 900, 240, u"رمز بیت", 190.0f,
                                         FontWeight::Black, Palette::NIGHT_DEEP.WithAlpha(0.65f));
    shadow.autoSize = true;
    TextLabel& title = Dialogs::Caption(hero, "Title", 90, 166, 900, 240, u"رمز بیت", 190.0f,
                                        FontWeight::Black, Palette::GOLD);
    title.autoSize = true;
    Dialogs::Caption(hero, "Tagline", 240, 410, 600, 64, u"معمای واژه‌ها و بیت‌ها",
                     40.0f, FontWeight::Medium, Palette::WHITE.WithAlpha(0.88f));
    for (float x : {170.0f, 840.0f}) {
        Ui::Shape(Ui::Box(hero, x < 540.0f ? "LineLeft" : "LineRight", x, 441, 70, 3),
                  Palette::GOLD.WithAlpha(0.7f), 1.5f)
            .raycastTarget = false;
    }
}

ScreenObject& BuildPlayButton(ScreenObject& root, LevelSelectManager& levels) {
    Button& play = Ui::Pill(root, "PlayButton", 260, 970, 560, 170, u"", Palette::TURQUOISE_LIGHT,
                            Palette::TURQUOISE, Palette::WHITE);
    ScreenObject& button = play.Object();
    // Two soft rings around the pill; they pulse with it.
    const float rings[2][3] = {{-26.0f, 4.0f, 0.45f}, {-56.0f, 3.0f, 0.18f}};
    for (int i = 0; i < 2; ++i) {
        const float inset = rings[i][0];
        ScreenObject& ring =
            Ui::Box(button, "Ring" + std::to_string(i), inset, inset, 560 - 2 * inset, 170 - 2 * inset);
        Image& image = Ui::Shape(ring, Palette::TURQUOISE.WithAlpha(0.0f), (170 - 2 * inset) * 0.5f);
        image.outlineWidth = rings[i][1];
        image.outlineColor = Palette::TURQUOISE.WithAlpha(rings[i][2]);
        image.raycastTarget = false;
    }
    ScreenObject& disc = Ui::Box(button, "Disc", 330, 37, 96, 96);
    Image& discImage = Ui::Shape(disc, Palette::WHITE.WithAlpha(0.95f), 48.0f);
    discImage.shape = ImageShape::Ellipse;
    discImage.raycastTarget = false;
    Ui::Icon(Ui::Box(disc, "Icon", 22, 20, 56, 56), "play", Palette::TURQUOISE_DEEP);
    Dialogs::Caption(button, "Caption", 110, 0, 210, 160, u"بازی", 80.0f, FontWeight::Black, Palette::WHITE);
    Ref<LevelSelectManager> menu(&levels);
    play.onClick.AddListener([menu] {
        if (LevelSelectManager* m = menu.Get()) {
            m->Play();
        }
    });
    levels.playBtn = &button;
    return button;
}

void BuildWordsChip(ScreenObject& root, LevelSelectManager& levels) {
    ScreenObject& chip = Ui::Box(root, "Words", 290, 1262, 500, 84);
    Image& back = Ui::Shape(chip, Palette::GLASS_DARK, 42.0f);
    back.outlineWidth = 2.0f;
    back.outlineColor = Palette::WHITE.WithAlpha(0.12f);
    HorizontalLayout& row = chip.AddComponent<HorizontalLayout>();
    row.reverseArrangement = true;
    row.spacing = 14.0f;
    row.childAlignment = Alignment::MiddleCenter;
    Ui::Icon(Ui::Box(chip, "Check", 0, 20, 44, 44), "check", Palette::CORRECT);
    TextLabel& caption = Dialogs::Caption(chip, "Caption", 0, 0, 260, 84, u"کلمات کامل‌شده:",
                                          36.0f, FontWeight::SemiBold, Palette::WHITE);
    caption.Object().AddComponent<FitToText>();
    TextLabel& count = Dialogs::Caption(chip, "Count", 0, 0, 60, 84, u"0", 38.0f, FontWeight::ExtraBold,
                                        Palette::GOLD_LIGHT);
    count.Object().AddComponent<FitToText>();
    levels.compWrdsCntr = &count;
}

// A cream round button with its caption under it, centred at x in the dock.
Button& DockButton(ScreenObject& dock, const std::string& name, float x, const std::string& icon, Color tint,
                   const std::u16string& caption) {
    Button& button =
        Ui::RoundIcon(dock, name, x - DOCK_ROUND * 0.5f, 37, DOCK_ROUND, icon, Palette::CREAM, tint);
    Dialogs::Caption(dock, name + "Caption", x - 115, 183, 230, 56, caption, 32.0f, FontWeight::SemiBold,
                     Palette::WHITE.WithAlpha(0.92f));
    return button;
}

// The reward panel: the gift's badge, the amount with the coin and the claim button; a note says
// when today's reward was already taken.
void BuildDailyReward(ScreenObject& root, ScreenObject& managers, Button& gift) {
    DailyRewardManager& reward =
        managers.CreateChild("DailyRewardManager").AddComponent<DailyRewardManager>();
    ScreenObject& panel = Dialogs::DimPanel(root, "DailyRewardPanel", 0.78f);
    ScreenObject& dialog = Dialogs::Card(panel, "Dialog", 140, 580, 800, 720);
    ScreenObject& badge = Ui::Box(dialog, "Badge", 330, -70, 140, 140);
    Image& disc = Ui::Shape(badge, Palette::GOLD_LIGHT, 70.0f, 12.0f);
    disc.shape = ImageShape::Ellipse;
    disc.outlineWidth = 5.0f;
    disc.outlineColor = Palette::CREAM;
    Ui::Icon(Ui::Box(badge, "Icon", 30, 28, 80, 80), "gift");
    Dialogs::Caption(dialog, "Title", 40, 100, 720, 90, u"جایزهٔ روزانه", 60.0f, FontWeight::Bold,
                     Palette::INK);
    Dialogs::Caption(dialog, "Text", 40, 190, 720, 60, u"هر روز یک هدیه از رمز بیت", 36.0f,
                     FontWeight::Medium, Palette::INK_SOFT);

    ScreenObject& amount = Ui::Box(dialog, "Amount", 150, 285, 500, 170);
    Ui::Shape(amount, Palette::CREAM_SHADE, 40.0f).raycastTarget = false;
    reward.rewardIcon = &Ui::Icon(Ui::Box(amount, "Icon", 330, 25, 120, 120), "coin");
    reward.rewardText = &Dialogs::Caption(amount, "Text", 30, 0, 290, 170, u"25 سکه", 64.0f,
                                          FontWeight::ExtraBold, Palette::INK);

    Button& claim = Ui::Pill(dialog, "ClaimButton", 130, 500, 540, 112, u"دریافت جایزه",
                             Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    Ref<DailyRewardManager> manager(&reward);
    claim.onClick.AddListener([manager] {
        if (DailyRewardManager* m = manager.Get()) {
            m->ShowRewardPanel();
        }
    });
    TextLabel& note =
        Dialogs::Caption(dialog, "ClaimedNote", 40, 630, 720, 60, u"جایزهٔ امروز را گرفتی؛ فردا سر بزن!",
                         32.0f, FontWeight::Medium, Palette::INK_SOFT);
    note.Object().SetActive(false);

    Ref<ScreenObject> panelRef(&panel);
    const auto close = [panelRef] {
        AudioManager::PlayUiClick();
        if (ScreenObject* p = panelRef.Get()) {
            p->SetActive(false);
        }
    };
    Dialogs::CornerClose(dialog, -36, -36).onClick.AddListener(close);
    BackKeyTaker::AddTo(panel, close);
    reward.dailyRewardPanel = &panel;
    reward.Btn = &claim;
    reward.coinsReward = DailyRewardManager::CREDITED_COINS;

    // The gift button opens the panel with a pop.
    gift.onClick.AddListener([panelRef, manager] {
        ScreenObject* p = panelRef.Get();
        DailyRewardManager* m = manager.Get();
        if (p == nullptr || m == nullptr) {
            return;
        }
        AudioManager::PlayUiClick();
        TweenManager& tweens = Runtime::Instance().Tweens();
        tweens.Kill(p);
        p->Transform().localScale = {0.0f, 0.0f};
        p->SetActive(true);
        tweens.Scale(*p, 1.0f, m->panelScaleDuration).SetEase(Ease::OutBack);
    });

    ScreenObject& dot = Ui::Box(gift.Object(), "Badge", -6, -6, 50, 50);
    Image& dotImage = Ui::Shape(dot, Palette::WRONG, 25.0f);
    dotImage.shape = ImageShape::Ellipse;
    dotImage.outlineWidth = 5.0f;
    dotImage.outlineColor = Color::Hex(0x1A2F55);
    dotImage.raycastTarget = false;
    Ui::TextIn(dot, "Text", u"۱", 30.0f, FontWeight::ExtraBold, Palette::WHITE).wrap = false;
    RewardBadge& hints = managers.CreateChild("RewardBadge").AddComponent<RewardBadge>();
    hints.rewardButton = &claim;
    hints.badge = &dot;
    hints.claimedNote = &note.Object();
}

}  // namespace

void BuildMenuScene(ScreenObject& root) {
    ScreenObject& background = BuildBackground(root);
    ScreenObject& managers = root.CreateChild("Managers");
    LevelSelectManager& levels =
        managers.CreateChild("LevelSelectManager").AddComponent<LevelSelectManager>();
    AudioManager& audio = managers.CreateChild("AudioManager").AddComponent<AudioManager>();
    managers.CreateChild("GameStatsManager").AddComponent<GameStatsManager>();
    managers.CreateChild("ReadingLook").AddComponent<ReadingLook>();
    CoinManager& coins = managers.CreateChild("CoinManager").AddComponent<CoinManager>();
    coins.CoinAmount = SceneConstants::STARTING_COINS;
    TapsellManager& ads = managers.CreateChild("TapsellManager").AddComponent<TapsellManager>();
    levels.tapsellManager = &ads;
    levels.gameBG = &background;

    ScreenObject& bar = Ui::Box(root, "TopBar", 0, 0, 1080, 128);
    Button& settings = Ui::RoundIcon(bar, "SettingsButton", 952, 16, 96, "gear",
                                     Palette::WHITE.WithAlpha(0.10f), Palette::WHITE);
    Image* settingsDisc = settings.Object().GetComponent<Image>();
    settingsDisc->outlineWidth = 2.0f;
    settingsDisc->outlineColor = Palette::WHITE.WithAlpha(0.16f);
    BuildCoins(bar, coins, levels);
    Button& statsButton = Ui::RoundIcon(bar, "StatsButton", 724, 16, 96, "chart",
                                        Palette::WHITE.WithAlpha(0.10f), Palette::WHITE);
    RewardedControl::Build(bar, 296, 16, ads);

    BuildHero(root);
    BuildPlayButton(root, levels);
    DailyVerseCard& daily = DailyVerseCard::Build(root, managers);
    BuildWordsChip(root, levels);

    ScreenObject& dock = Ui::Box(root, "Dock", 60, 1540, 960, 270);
    BannerInset::Lift(dock);
    Image& dockBack = Ui::Shape(dock, Palette::GLASS, 32.0f);
    dockBack.outlineWidth = 2.0f;
    dockBack.outlineColor = Palette::GOLD.WithAlpha(0.22f);
    Ref<LevelSelectManager> menu(&levels);
    ShopPanel::OpenWith(DockButton(dock, "ShopButton", 825, "shop", Palette::WHITE, u"فروشگاه"), levels);
    Button& gift = DockButton(dock, "GiftButton", 595, "gift", Palette::WHITE, u"جایزهٔ روزانه");
    Button& site = DockButton(dock, "SiteButton", 365, "globe", Palette::NIGHT_BOTTOM, u"وب‌سایت");
    site.onClick.AddListener([menu] {
        if (LevelSelectManager* m = menu.Get()) {
            m->OpenURL("Site");
        }
    });
    Button& channel = DockButton(dock, "TelegramButton", 135, "plane", Palette::NIGHT_BOTTOM, u"کانال ما");
    channel.onClick.AddListener([menu] {
        if (LevelSelectManager* m = menu.Get()) {
            m->OpenURL("Telegram");
        }
    });
    // A link the build does not name has no button.
    if (const BuildSettings* build = Runtime::Instance().Services().settings) {
        site.Object().SetActive(build->Link("siteUrl").has_value());
        channel.Object().SetActive(build->Link("telegramUrl").has_value());
    }

    ScreenObject& settingsDialog = SettingsPanel::Build(
        root, levels, audio, 620 - (ReadingRows::HEIGHT + PlaySettings::HEIGHT) * 0.5f,
        SettingsPanel::SWITCHES_BOTTOM + 60.0f + ReadingRows::HEIGHT + PlaySettings::HEIGHT);
    ReadingRows::Build(settingsDialog, SettingsPanel::SWITCHES_BOTTOM + 20.0f);
    Ref<TapsellManager> adsRef(&ads);
    PlaySettings::Build(settingsDialog, SettingsPanel::SWITCHES_BOTTOM + 20.0f + ReadingRows::HEIGHT,
                        [adsRef] { TutorialReplay::Begin("Menu", 0, adsRef.Get()); });
    settings.onClick.AddListener([menu] {
        if (LevelSelectManager* m = menu.Get()) {
            m->OpenSettingsPanel();
        }
    });
    BuildDailyReward(root, managers, gift);
    StatsPanel::Build(root, statsButton);
    ScreenObject& shop = ShopPanel::Build(root, levels);
    CoinPackOffers::Build(shop, managers);
    RewardedControl::ShopOffer(shop, 60, CoinPackOffers::OFFER_TOP, 780, ads);
    QuoteBookPanel::OpenButton(bar, 836, 16, QuoteBookPanel::Build(root));
    RewardedControl::Notice(root, ads);
    daily.BuildPanel(root);
    WideScenes::Menu(root);
}

}  // namespace crostic
