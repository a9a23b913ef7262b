#include "scenes/GamePanels.h"

#include <algorithm>
#include <string>

#include "layout/DynamicHeightParent.h"
#include "layout/LevelIndexer.h"
#include "layout/LogoShine.h"
#include "layout/PaddingSetter.h"
#include "layout/RenameLevelButtons.h"
#include "layout/ScrollToTop.h"
#include "monetization/BannerInset.h"
#include "monetization/TapsellManager.h"
#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/ClipRect.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/LinearLayout.h"
#include "platform/PreparedWhileHidden.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "play/CrosticGameManager.h"
#include "progression/AudioManager.h"
#include "progression/CoinManager.h"
#include "progression/HealthManager.h"
#include "progression/LevelSelectManager.h"
#include "progression/TutorialReplay.h"
#include "scenes/Dialogs.h"
#include "scenes/LevelButtonLook.h"
#include "scenes/LevelButtonWindow.h"
#include "scenes/LossCounter.h"
#include "scenes/MapStarTotal.h"
#include "scenes/Palette.h"
#include "scenes/PlaySettings.h"
#include "scenes/ReadingRows.h"
#include "scenes/SettingsPanel.h"
#include "scenes/ShopPanel.h"
#include "scenes/Ui.h"
#include "scenes/VerseLines.h"

namespace crostic {

namespace {

ScreenObject& LevelButtonTemplate(ScreenObject& templates, LevelSelectManager& levels) {
    ScreenObject& tile = Ui::Box(templates, "LevelButton", 0, 0, 168, 184);
    Image& image = Ui::Shape(tile, Palette::CREAM, 36.0f, 18.0f);
    image.outlineColor = Palette::GOLD.WithAlpha(0.55f);
    tile.AddComponent<Button>();
    tile.AddComponent<AlphaGroup>();
    tile.AddComponent<LevelIndexer>().levelSlctMngr = &levels;
    LevelButtonLook& look = tile.AddComponent<LevelButtonLook>();
    look.levels = &levels;
    look.doneColor = Palette::CREAM;
    look.openColor = Color::Hex(0x44D7CA);
    look.openBottomColor = Color::Hex(0x25AFA2);
    look.numberColor = Palette::INK;
    look.openNumberColor = Palette::WHITE;
    tile.Transform().localScale = {0.0f, 0.0f};

    TextLabel& number =
        Dialogs::Caption(tile, "Number", 0, 14, 168, 86, u"", 64.0f, FontWeight::ExtraBold, Palette::INK);
    number.rightToLeft = true;
    ScreenObject& slots = Ui::Box(tile, "StarSlots", 10, 110, 148, 56);
    ScreenObject& stars = Ui::Box(tile, "StarContainer", 10, 110, 148, 56);
    for (int i = 0; i < 3; ++i) {
        // Child 0 is the right-most star: stars fill from the right.
        const float x = 100.0f - 50.0f * static_cast<float>(i);
        const float y = i == 1 ? 0.0f : 8.0f;
        Ui::Icon(Ui::Box(slots, "Slot" + std::to_string(i), x, y, 46, 46), "star-empty",
                 Palette::INK.WithAlpha(0.25f));
        ScreenObject& star = Ui::Box(stars, "Star" + std::to_string(i), x, y, 46, 46);
        Ui::Icon(star, "star");
        star.SetActive(false);
    }
    slots.SetActive(false);
    stars.SetActive(false);
    Ui::Icon(Ui::Box(tile, "Lock", 62, 116, 44, 44), "lock", Palette::INK);
    ScreenObject& go = Ui::Box(tile, "Go", 40, 118, 88, 44);
    Ui::Shape(go, Palette::WHITE.WithAlpha(0.95f), 22.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(go, "Icon", 29, 7, 30, 30), "play", Palette::TURQUOISE_DEEP);
    go.SetActive(false);
    ScreenObject& here = Ui::Box(tile, "Here", 14, -30, 140, 44);
    Ui::Shape(here, Palette::GOLD, 22.0f).raycastTarget = false;
    TextLabel& tag = Ui::TextIn(here, "Text", u"نوبت شما", 26.0f, FontWeight::ExtraBold, Palette::INK);
    tag.wrap = false;
    here.SetActive(false);
    return tile;
}

}  // namespace

void GamePanels::BuildLevelMap(int levelCount) {
    ScreenObject& map = Ui::Fill(root, "LevelMap");
    Image& backdrop = Ui::Shape(map, Palette::NIGHT_TOP, 0.0f);
    backdrop.gradient = true;
    backdrop.bottomColor = Palette::NIGHT_BOTTOM;
    backdrop.SetAlpha(0.0f);
    // The map hides the board behind it; the backdrop above it dims as the map comes and goes.
    ScreenObject& sky = Ui::Fill(map, "Sky");
    Image& skyImage = Ui::Shape(sky, Palette::NIGHT_TOP, 0.0f);
    skyImage.gradient = true;
    skyImage.bottomColor = Palette::NIGHT_BOTTOM;

    ScreenObject& panel = Ui::Fill(map, "LevelSelectPanel");
    Dialogs::Caption(panel, "Title", 240, 16, 600, 96, u"مرحله ۱", 64.0f, FontWeight::Bold, Palette::WHITE);
    levels.unlockedLevelText = panel.FindChild("Title")->GetComponent<TextLabel>();

    ScreenObject& divider = Ui::Box(panel, "Divider", 0, 138, 1080, 64);
    Ui::Shape(Ui::Box(divider, "Line", 40, 31, 1000, 2), Palette::GOLD.WithAlpha(0.5f), 0.0f).raycastTarget =
        false;
    ScreenObject& tally = Ui::Box(divider, "Stars", 380, 0, 320, 64);
    Image& tallyBack = Ui::Shape(tally, Palette::NIGHT_TOP, 32.0f);
    tallyBack.outlineWidth = 2.0f;
    tallyBack.outlineColor = Palette::GOLD.WithAlpha(0.35f);
    Ui::Icon(Ui::Box(tally, "Star", 244, 12, 40, 40), "star");
    TextLabel& tallyText =
        Dialogs::Caption(tally, "Text", 24, 0, 214, 64, u"", 36.0f, FontWeight::Bold, Palette::GOLD_LIGHT);
    MapStarTotal& total = tally.AddComponent<MapStarTotal>();
    total.levels = &levels;
    total.label = &tallyText;

    ScreenObject& scrollArea = Ui::Box(panel, "LevelScroll", 0, 214, 1080, 1706);
    BannerInset::Shrink(scrollArea);
    scrollArea.AddComponent<ClipRect>();
    ScreenObject& grid = scrollArea.CreateChild("LevelGrid");
    RectTransform& gridT = grid.Transform();
    gridT.anchorMin = {0.0f, 1.0f};
    gridT.anchorMax = {1.0f, 1.0f};
    gridT.pivot = {0.5f, 1.0f};
    gridT.sizeDelta = {0.0f, 0.0f};
    GridLayout& layout = grid.AddComponent<GridLayout>();
    layout.cellSize = {168.0f, 184.0f};
    layout.cellSpacing = {34.0f, 44.0f};
    layout.columns = 5;
    layout.startRight = true;
    layout.childAlignment = Alignment::UpperRight;
    layout.padding = Padding{52.0f, 52.0f, 40.0f, 260.0f};
    layout.fitHeight = true;
    layout.enabled = false;
    // Buttons for the levels near the view only, however many levels there are.
    layout.cellCount = levelCount;
    LevelButtonWindow& window = grid.AddComponent<LevelButtonWindow>();
    window.levels = &levels;
    levels.mapLevels = levelCount;
    ScrollView& scroll = scrollArea.AddComponent<ScrollView>();
    scroll.content = &grid;
    scroll.cullContent = true;
    scroll.window = &window;
    levels.renameLvlBtns = &grid.AddComponent<RenameLevelButtons>();
    scrollArea.AddComponent<ScrollToTop>().scrollRect = &scroll;

    ScreenObject& tileTemplate = LevelButtonTemplate(templates, levels);
    Runtime& runtime = Runtime::Instance();
    const int buttons = std::min(levelCount, LevelButtonWindow::ButtonsFor(scrollArea.Size().y, layout));
    for (int i = 0; i < buttons; ++i) {
        ScreenObject& tile = runtime.Instantiate(tileTemplate, grid);
        levels.levelButtons.push_back(tile.GetComponent<Button>());
    }

    ScreenObject& fade = Ui::Box(panel, "BottomFade", 0, 1660, 1080, 260);
    BannerInset::Lift(fade);
    Image& fadeImage = Ui::Shape(fade, Palette::NIGHT_BOTTOM.WithAlpha(0.0f), 0.0f);
    fadeImage.gradient = true;
    fadeImage.bottomColor = Palette::NIGHT_BOTTOM;
    fadeImage.raycastTarget = false;

    levels.levelSelectPanel = &panel;
}

void GamePanels::BuildTopBar() {
    ScreenObject& bar = Ui::Box(root, "TopBar", 0, 0, 1080, 128);
    Button& back = Ui::RoundIcon(bar, "BackButton", 952, 16, 96, "arrow-right",
                                 Palette::WHITE.WithAlpha(0.12f), Palette::WHITE);
    Image* disc = back.Object().GetComponent<Image>();
    disc->outlineWidth = 2.0f;
    disc->outlineColor = Palette::WHITE.WithAlpha(0.16f);
    Ref<LevelSelectManager> map(&levels);
    back.onClick.AddListener([map] {
        if (LevelSelectManager* m = map.Get()) {
            m->BackToMenu();
        }
    });

    ScreenObject& pill = Ui::Box(bar, "Coins", 32, 22, 250, 84);
    Image& pillBack = Ui::Shape(pill, Palette::GLASS_DARK, 42.0f);
    pillBack.outlineWidth = 2.0f;
    pillBack.outlineColor = Palette::GOLD.WithAlpha(0.35f);
    ScreenObject& coin = Ui::Box(pill, "CoinIcon", 176, 12, 60, 60);
    Ui::Icon(coin, "coin");
    // The number rests at 1.6 times its size and pops to 1.9 on a change.
    ScreenObject& amount = Ui::Box(pill, "Amount", 66, 17, 104, 50);
    TextLabel& amountText = Ui::Label(amount, u"0", 27.0f, FontWeight::ExtraBold, Palette::WHITE);
    amountText.wrap = false;
    amountText.autoSize = true;
    amountText.minSize = 16.0f;
    amount.Transform().localScale = {1.6f, 1.6f};
    ShopPanel::CoinPlus(pill, levels);
    coins.coinImg = &coin;
    coins.coinAmountTxt = &amountText;
}

void GamePanels::BuildHintPanel() {
    ScreenObject& panel = Dialogs::DimPanel(root, "HintPanel", 0.78f);
    panel.Transform().localScale = {0.0f, 0.0f};
    ScreenObject& dialog = Dialogs::Card(panel, "Dialog", 140, 620, 800, 600);
    ScreenObject& badge = Ui::Box(dialog, "Badge", 340, -60, 120, 120);
    Image& disc = Ui::Shape(badge, Palette::TURQUOISE, 60.0f, 12.0f);
    disc.shape = ImageShape::Ellipse;
    disc.outlineWidth = 5.0f;
    disc.outlineColor = Palette::CREAM;
    Ui::Icon(Ui::Box(badge, "Icon", 30, 30, 60, 60), "bulb");
    Dialogs::Caption(dialog, "Title", 40, 90, 720, 90, u"حرف تصادفی", 60.0f, FontWeight::Bold, Palette::INK);
    TextLabel& text =
        Ui::Label(Ui::Box(dialog, "Text", 60, 190, 680, 120), u"یک حرف از معما با ۳۰ سکه باز شود؟", 38.0f,
                  FontWeight::Medium, Palette::INK_SOFT);
    text.wrap = true;
    Ref<CrosticGameManager> game(&this->game);
    Button& confirm = Ui::Pill(dialog, "ConfirmButton", 60, 340, 680, 112, u"بله، باز کن",
                               Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    confirm.onClick.AddListener([game] {
        if (CrosticGameManager* g = game.Get()) {
            g->ConfirmRandomHint();
        }
    });
    Button& later = Dialogs::GhostPill(dialog, "LaterButton", 160, 470, 480, 96, u"نه، ممنون");
    auto close = [game] {
        if (CrosticGameManager* g = game.Get()) {
            g->CloseHintPanel();
        }
    };
    later.onClick.AddListener(close);
    Dialogs::CornerClose(dialog, -36, -36).onClick.AddListener(close);
    this->game.hintPanel = &panel;
}

void GamePanels::BuildNoCoinsPanel() {
    ScreenObject& panel = Dialogs::DimPanel(root, "NoCoinsPanel", 0.78f);
    ScreenObject& dialog = Dialogs::Card(panel, "Dialog", 140, 660, 800, 560);
    ScreenObject& badge = Ui::Box(dialog, "Badge", 340, -60, 120, 120);
    Image& disc = Ui::Shape(badge, Palette::GOLD_LIGHT, 60.0f, 12.0f);
    disc.shape = ImageShape::Ellipse;
    disc.outlineWidth = 5.0f;
    disc.outlineColor = Palette::CREAM;
    Ui::Icon(Ui::Box(badge, "Icon", 25, 25, 70, 70), "coin");
    Dialogs::Caption(dialog, "Title", 40, 90, 720, 90, u"سکه کافی نیست", 60.0f, FontWeight::Bold,
                     Palette::INK);
    TextLabel& text =
        Ui::Label(Ui::Box(dialog, "Text", 60, 180, 680, 110), u"برای این راهنما سکهٔ بیشتری لازم داری.", 38.0f,
                  FontWeight::Medium, Palette::INK_SOFT);
    text.wrap = true;
    Ref<ScreenObject> panelRef(&panel);
    auto close = [panelRef] {
        if (ScreenObject* p = panelRef.Get()) {
            Runtime::Instance().Tweens().Kill(p);
            p->SetActive(false);
        }
    };
    Button& shop = Ui::Pill(dialog, "ShopButton", 60, 310, 680, 112, u"رفتن به فروشگاه",
                            Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    Ref<LevelSelectManager> map(&levels);
    shop.onClick.AddListener([close, map] {
        close();
        if (LevelSelectManager* m = map.Get()) {
            m->OpenShopPanel();
        }
    });
    Dialogs::GhostPill(dialog, "LaterButton", 160, 440, 480, 96, u"بعداً").onClick.AddListener(close);
    Dialogs::CornerClose(dialog, -36, -36).onClick.AddListener(close);
    game.noCoinsPanel = &panel;
}

void GamePanels::BuildWinPanel() {
    ScreenObject& panel = Dialogs::DimPanel(root, "WinPanel", 0.84f);
    panel.AddComponent<AlphaGroup>();
    // Every level ends on it: its big card is made while the level is played.
    panel.AddComponent<PreparedWhileHidden>();
    ScreenObject& card = Dialogs::Card(panel, "Card", 80, 400, 920, 1200);

    // Three stars over the card, the middle one larger; empty slots show the stars not won.
    const float starX[3] = {676.0f, 440.0f, 244.0f};
    const float starY[3] = {300.0f, 220.0f, 300.0f};
    const float starSize[3] = {160.0f, 200.0f, 160.0f};
    for (int i = 0; i < 3; ++i) {
        ScreenObject& slot =
            Ui::Box(panel, "StarSlot" + std::to_string(i), starX[i], starY[i], starSize[i], starSize[i]);
        Ui::Icon(slot, "star-empty", Palette::GOLD_LIGHT.WithAlpha(0.6f));
    }
    for (int i = 0; i < 3; ++i) {
        ScreenObject& star =
            Ui::Box(panel, "Star" + std::to_string(i), starX[i], starY[i], starSize[i], starSize[i]);
        Ui::Icon(star, "star");
        star.SetActive(false);
        levels.starsGO.push_back(&star);
    }

    ScreenObject& ribbon = Ui::Box(card, "Ribbon", 110, 150, 700, 116);
    Image& ribbonImage = Ui::Shape(ribbon, Palette::GOLD_LIGHT, 24.0f, 12.0f);
    ribbonImage.gradient = true;
    ribbonImage.bottomColor = Color::Hex(0xCF9C37);
    ribbon.AddComponent<ClipRect>();
    ScreenObject& shine = Ui::Box(ribbon, "Shine", -200, -20, 90, 156);
    shine.Transform().rotation = 20.0f;
    Ui::Shape(shine, Palette::WHITE.WithAlpha(0.28f), 0.0f).raycastTarget = false;
    shine.AddComponent<LogoShine>();
    TextLabel& praise = Dialogs::Caption(ribbon, "Praise", 0, 0, 700, 116, u"باریکلا !", 60.0f,
                                         FontWeight::ExtraBold, Palette::INK);
    levels.congratsText = &praise;

    ScreenObject& time = Ui::Box(card, "TimeCaption", 420, 780, 370, 80);
    Ui::Shape(time, Palette::CREAM_SHADE, 40.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(time, "Icon", 300, 20, 40, 40), "clock", Palette::TURQUOISE_DEEP);
    levels.levelCompleteTxt = &Dialogs::Caption(time, "Text", 20, 0, 270, 80, u"زمان حل : 00:00", 34.0f,
                                                FontWeight::SemiBold, Palette::INK);
    ScreenObject& level = Ui::Box(card, "LevelCaption", 130, 780, 270, 80);
    Ui::Shape(level, Palette::CREAM_SHADE, 40.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(level, "Icon", 200, 20, 40, 40), "flag", Palette::TURQUOISE_DEEP);
    levels.levelNumberTxt = &Dialogs::Caption(level, "Text", 20, 0, 170, 80, u"مرحله ۱", 34.0f,
                                              FontWeight::SemiBold, Palette::INK);

    ScreenObject& reward = Ui::Box(card, "CoinBadge", 310, 900, 300, 96);
    Image& rewardBack = Ui::Shape(reward, Palette::NIGHT_TOP, 48.0f, 10.0f);
    rewardBack.gradient = true;
    rewardBack.bottomColor = Palette::NIGHT_BOTTOM;
    rewardBack.outlineWidth = 3.0f;
    rewardBack.outlineColor = Palette::GOLD.WithAlpha(0.6f);
    Ui::Icon(Ui::Box(reward, "Coin", 196, 16, 64, 64), "coin");
    levels.coinReceiveText = &Dialogs::Caption(reward, "Text", 30, 0, 160, 96, u"+45", 50.0f,
                                               FontWeight::ExtraBold, Palette::GOLD_LIGHT);
    levels.coinReceiveText->rightToLeft = false;
    levels.coinReceiveBG = &reward;

    Ref<CrosticGameManager> game(&this->game);
    Button& next = Ui::Pill(card, "NextButton", 470, 1040, 390, 112, u"مرحله بعد", Palette::TURQUOISE_LIGHT,
                            Palette::TURQUOISE, Palette::WHITE);
    next.onClick.AddListener([game] {
        if (CrosticGameManager* g = game.Get()) {
            g->GoToNextPuzzleDirect();
        }
    });
    Button& resume = Dialogs::GhostPill(card, "ContinueButton", 60, 1040, 390, 112, u"ادامه");
    this->game.nextLevelButton = &next;
    this->game.continueButton = &resume;
    resume.onClick.AddListener([game] {
        if (CrosticGameManager* g = game.Get()) {
            g->HideWinVisuals();
            g->OnContinueButtonPressed();
        }
    });
    this->game.winPanel = &panel;

    // The full quote shows over the board at the win and stays inside the card once it opens.
    ScreenObject& sentenceBack = Ui::Box(root, "FullSentenceBG", 136, 740, 808, 390);
    Image& sentenceImage = Ui::Shape(sentenceBack, Color::Hex(0xFBF1DE), 28.0f, 20.0f);
    sentenceImage.outlineWidth = 2.0f;
    sentenceImage.outlineColor = Palette::GOLD.WithAlpha(0.45f);
    ScreenObject& sentence = Ui::Box(sentenceBack, "FullSentence", 30, 70, 748, 220);
    TextLabel& sentenceText = Ui::Label(sentence, u"", 50.0f, FontWeight::Bold, Palette::INK);
    sentenceText.autoSize = true;
    sentenceText.minSize = 30.0f;
    VerseLines::Build(sentence, sentenceText, 50.0f, FontWeight::Bold, Palette::INK);
    game->fullSentenceText = &sentenceText;
    game->poetOrSourceText = &Dialogs::Caption(sentenceBack, "PoetOrSource", 30, 300, 748, 60, u"", 36.0f,
                                               FontWeight::SemiBold, Palette::GOLD_DEEP);
    game->poemMeaningText = &Dialogs::Caption(sentenceBack, "PoemMeaning", 30, 350, 748, 36, u"", 26.0f,
                                              FontWeight::Regular, Palette::INK_SOFT);
    ScreenObject& disc = Ui::Box(sentenceBack, "CategoryBadge", 344, -60, 120, 120);
    Image& discImage = Ui::Shape(disc, Palette::TURQUOISE, 60.0f, 10.0f);
    discImage.shape = ImageShape::Ellipse;
    discImage.outlineWidth = 6.0f;
    discImage.outlineColor = Palette::CREAM;
    ScreenObject& icon = Ui::Box(disc, "CategoryIcon", 28, 28, 64, 64);
    game->categoryIconImage = &Ui::Icon(icon, "quote");
    icon.SetActive(false);
    game->fullSentenceBG = &sentenceBack;
    sentenceBack.SetActive(false);
}

void GamePanels::BuildSettingsPanel() {
    constexpr float EXTRA = ReadingRows::HEIGHT + PlaySettings::HEIGHT;
    ScreenObject& dialog = SettingsPanel::Build(root, levels, audio, 530 - EXTRA * 0.5f, 860 + EXTRA);
    ReadingRows::Build(dialog, SettingsPanel::SWITCHES_BOTTOM + 20.0f);
    Ref<LevelSelectManager> map(&levels);
    Ref<CrosticGameManager> game(&this->game);
    Ref<ScreenObject> puzzleRef(&puzzle);
    PlaySettings::Build(
        dialog, SettingsPanel::SWITCHES_BOTTOM + 20.0f + ReadingRows::HEIGHT, [game, puzzleRef] {
            CrosticGameManager* g = game.Get();
            const ScreenObject* p = puzzleRef.Get();
            const bool inPuzzle = g != nullptr && p != nullptr && p->ActiveInHierarchy() && !g->puzzleWon;
            TutorialReplay::Begin("Game", inPuzzle ? g->currentPuzzleIndex : 0,
                                  g != nullptr ? g->tapsellManager.Get() : nullptr);
        });
    Button& restart = Ui::Pill(dialog, "RestartButton", 50, 634 + EXTRA, 780, 112, u"شروع دوباره",
                               Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    Ui::Icon(Ui::Box(restart.Object(), "Icon", 560, 30, 52, 52), "restart");
    restart.onClick.AddListener([game] {
        if (CrosticGameManager* g = game.Get()) {
            g->ResetCurrentLevel();
        }
    });
    Dialogs::Caption(dialog, "RestartNote", 50, 760 + EXTRA, 780, 60,
                     u"این مرحله از اول شروع می‌شود", 32.0f, FontWeight::Medium,
                     Palette::INK_SOFT);

    Button& open = Ui::RoundIcon(puzzle, "SettingsButton", 638, 20, 88, "gear",
                                 Palette::WHITE.WithAlpha(0.12f), Palette::GOLD_LIGHT);
    open.onClick.AddListener([map] {
        if (LevelSelectManager* m = map.Get()) {
            m->OpenSettingsPanel();
        }
    });
}

void GamePanels::BuildGameOverPanel() {
    ScreenObject& over = Dialogs::DimPanel(root, "GameOverPanel", 0.78f);
    over.AddComponent<LossCounter>();
    ScreenObject& card = Dialogs::Card(over, "Card", 90, 560, 900, 760);
    Ui::Icon(Ui::Box(card, "Heart", 370, 50, 160, 160), "heart-empty", Palette::WRONG);
    Dialogs::Caption(card, "Title", 40, 230, 820, 90, u"قلب‌هایت تمام شد!", 60.0f,
                     FontWeight::Bold, Palette::INK);
    Ui::Label(Ui::Box(card, "Text", 60, 320, 780, 80),
              u"می‌توانی این مرحله را از نو شروع کنی.", 36.0f,
              FontWeight::Regular, Palette::INK_SOFT);
    Ref<CrosticGameManager> game(&this->game);
    Button& retry = Ui::Pill(card, "RetryButton", 180, 440, 540, 112, u"دوباره تلاش کن",
                             Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    retry.onClick.AddListener([game] {
        if (CrosticGameManager* g = game.Get()) {
            g->ResetCurrentLevel();
        }
    });
    Ref<LevelSelectManager> map(&levels);
    Button& toMap = Dialogs::GhostPill(card, "MapButton", 180, 580, 540, 112, u"بازگشت به نقشه");
    toMap.onClick.AddListener([map] {
        if (LevelSelectManager* m = map.Get()) {
            m->BackToMenu();
        }
    });
    health.gameOverPanel = &over;
}

}  // namespace crostic
