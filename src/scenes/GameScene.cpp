/*
 * Builds the whole object tree of the game scene under one root and links its parts with plain
 * pointers and button callbacks. The managers come first, because the views made after them store
 * themselves in manager fields or copy settings from them. The puzzle panel follows from top to
 * bottom: title and hearts, quote, clue card, hint buttons, then the keyboard, whose presses are
 * sent to the live CrosticGameManager. The surrounding panels are built next through GamePanels,
 * and the shop, rewarded controls and quote book are then attached to objects those panels
 * created, some of them found by name. That makes the order of the calls part of the contract.
 */
#include "scenes/GameScene.h"

#include "scenes/CacheBuildProgress.h"
#include "scenes/CellTemplate.h"
#include "scenes/ClueRowTemplate.h"

#include "content/PuzzleLoader.h"
#include "content/PuzzleRow.h"
#include "layout/DynamicHeightParent.h"
#include "layout/KeyboardUITextSet.h"
#include "layout/LetterMatch.h"
#include "monetization/BannerInset.h"
#include "monetization/TapsellManager.h"
#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/TextResources.h"
#include "play/Cell.h"
#include "play/CrosticGameManager.h"
#include "progression/AudioManager.h"
#include "progression/CoinManager.h"
#include "progression/GameStatsManager.h"
#include "progression/HealthManager.h"
#include "progression/LevelSelectManager.h"
#include "puzzle/ContentLimits.h"
#include "scenes/CoinPackOffers.h"
#include "scenes/GamePanels.h"
#include "scenes/LevelTitle.h"
#include "scenes/LockedLook.h"
#include "scenes/Palette.h"
#include "scenes/PersianKeyboard.h"
#include "scenes/PhysicalKeyInput.h"
#include "scenes/PuzzleClockView.h"
#include "scenes/PuzzlePause.h"
#include "scenes/QuoteBookPanel.h"
#include "scenes/QuoteFit.h"
#include "scenes/ReadingLook.h"
#include "scenes/RewardedControl.h"
#include "scenes/SceneConstants.h"
#include "scenes/ScrollHint.h"
#include "scenes/ShopPanel.h"
#include "scenes/Ui.h"
#include "scenes/WideScenes.h"

namespace crostic {

namespace {

// Side of the square completion templates, in the scene's layout units.
constexpr float CELL = 80.0f;
// Distance from the top of the 1920-high layout to the keyboard's upper edge; the keyboard's
// height is worked out from it.
constexpr float KEYBOARD_TOP = 1350.0f;
// Extra height added to the keyboard beyond the space between KEYBOARD_TOP and the bottom of the
// layout.
constexpr float KEYBOARD_HIDDEN = 50.0f;
// The height of the fade at the clue card's top.
constexpr float CLUE_FADE = 72.0f;
// The strip under the clue list that holds its "more below" arrow.
constexpr float CLUE_STRIP = 60.0f;

// One level button per row of the shipped puzzle table.
int ShippedLevelCount() {
    // Missing resources, a missing table and a table that does not parse all give 0, so the level
    // map is then built for no levels instead of the scene failing.
    const TextResources* resources = Runtime::Instance().Services().resources;
    const std::optional<std::string> table = resources != nullptr ? resources->Load("Main") : std::nullopt;
    if (!table) {
        return 0;
    }
    std::string error;
    const auto rows = PuzzleRow::ParseTable(*table, error);
    return rows ? static_cast<int>(rows->size()) : 0;
}

// A hint button's price: a coin and the number, at the button's left end.
TextLabel& PriceTag(Button& hint, const std::u16string& price) {
    // The corner radius 34 is half the height 68, which makes the ends fully round. The number
    // takes x 6 to 66 and the coin starts at 66, so the two meet without overlapping. The label is
    // returned so that a caller can keep it and change the price later.
    ScreenObject& tag = Ui::Box(hint.Object(), "Price", 14, 14, 124, 68);
    Ui::Shape(tag, Palette::WHITE.WithAlpha(0.22f), 34.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(tag, "Coin", 66, 10, 48, 48), "coin");
    TextLabel& number =
        Ui::Label(Ui::Box(tag, "Text", 6, 0, 60, 68), price, 34.0f, FontWeight::ExtraBold, Palette::WHITE);
    number.wrap = false;
    return number;
}

// Starts switched off and is returned for the caller to register. The x values passed in centre
// each alert over its button: 594 + 210 = 804 is also the middle of the random hint (552 + 252),
// and 66 + 210 = 276 that of the clue hint (24 + 252). The bottom edge, 1176 + 60 = 1236, stays 4
// above the buttons.
ScreenObject& HintAlert(ScreenObject& parent, const std::string& name, float x, const std::u16string& text) {
    ScreenObject& alert = Ui::Box(parent, name, x, 1176, 420, 60);
    Ui::Shape(alert, Palette::GOLD, 30.0f, 8.0f).raycastTarget = false;
    TextLabel& label = Ui::TextIn(alert, "Text", text, 30.0f, FontWeight::Bold, Palette::INK);
    label.wrap = false;
    alert.SetActive(false);
    return alert;
}

// The label starts empty, to be filled in when the template is used. It stays on one line and may
// shrink from size 52 down to 30, so longer text gets smaller letters instead of a second line.
ScreenObject& BuildWordCompletionTemplate(ScreenObject& templates) {
    ScreenObject& word = Ui::Box(templates, "WordCompletion", 0, 0, CELL, CELL);
    Image& back = Ui::Shape(word, Palette::CORRECT, 18.0f, 10.0f);
    back.raycastTarget = false;
    TextLabel& text = Ui::TextIn(word, "Text", u"", 52.0f, FontWeight::Bold, Palette::WHITE);
    text.wrap = false;
    text.autoSize = true;
    text.minSize = 30.0f;
    return word;
}

// A radius of 40 on an 80 square makes this a circle. Unlike the word template, its label has a
// fixed size, so it suits only very short text.
ScreenObject& BuildTriviaCompletionTemplate(ScreenObject& templates) {
    ScreenObject& done = Ui::Box(templates, "TriviaCompletion", 0, 0, CELL, CELL);
    Image& back = Ui::Shape(done, Palette::CORRECT, 40.0f, 10.0f);
    back.raycastTarget = false;
    TextLabel& text = Ui::TextIn(done, "Text", u"", 50.0f, FontWeight::Bold, Palette::WHITE);
    text.wrap = false;
    return done;
}

}  // namespace

void BuildGameScene(ScreenObject& root) {
    ScreenObject& background = Ui::NightSky(root, "Background");

    ScreenObject& managers = root.CreateChild("Managers");
    ScreenObject& templates = root.CreateChild("Templates");
    // Switching off this one parent covers the templates built below it, which is why the
    // completion builders leave their own objects switched on.
    templates.SetActive(false);

    PuzzleLoader& loader = managers.CreateChild("PuzzleLoader").AddComponent<PuzzleLoader>();
    HealthManager& health = managers.CreateChild("HealthManager").AddComponent<HealthManager>();
    LevelSelectManager& levels =
        managers.CreateChild("LevelSelectManager").AddComponent<LevelSelectManager>();
    AudioManager& audio = managers.CreateChild("AudioManager").AddComponent<AudioManager>();
    managers.CreateChild("GameStatsManager").AddComponent<GameStatsManager>();
    managers.CreateChild("ReadingLook").AddComponent<ReadingLook>();
    CoinManager& coins = managers.CreateChild("CoinManager").AddComponent<CoinManager>();
    coins.CoinAmount = SceneConstants::STARTING_COINS;
    // Before the game screen, whose start shows the banner through it.
    TapsellManager& ads = managers.CreateChild("TapsellManager").AddComponent<TapsellManager>();
    ScreenObject& gameObject = managers.CreateChild("CrosticGameManager");
    CrosticGameManager& game = gameObject.AddComponent<CrosticGameManager>();
    gameObject.AddComponent<PhysicalKeyInput>();
    // The loader and the game point at each other, so both must exist before either link is made.
    loader.SetGameManager(&game);
    loader.rowLimits = &ContentLimits::ForLoader();

    game.puzzleLoader = &loader;
    game.healthManager = &health;
    game.levelSelectManager = &levels;
    game.coinManager = &coins;
    game.tapsellManager = &ads;
    // The level manager needs links back to the game and the loader, besides the game's own link
    // to it above.
    levels.gameManager = &game;
    levels.puzzleLoader = &loader;
    game.defaultColor = Palette::CREAM;
    game.correctColor = Palette::CORRECT;
    game.incorrectColor = Palette::WRONG;
    game.highlightColor = Palette::HIGHLIGHT;
    game.keyRestColor = Palette::CREAM;
    game.keyLetterColor = Palette::INK;
    game.keyRetiredLetterColor = Palette::INK.WithAlpha(0.35f);
    game.wordBackdropColor = Palette::WHITE.WithAlpha(0.10f);
    game.hemistichDividerColor = Palette::GOLD.WithAlpha(0.85f);

    game.CellPrefab = &CellTemplate::Build(templates, "Cell");
    game.clue_Inputs = &ClueRowTemplate::Build(templates, 4.0f, 64.0f, true);
    game.mainWordCompletionPrefab = &BuildWordCompletionTemplate(templates);
    game.triviaCompletionPrefab = &BuildTriviaCompletionTemplate(templates);
    // This holder sits under the inactive Templates object, not in the puzzle panel.
    game.cellLetters = &templates.CreateChild("CellLetters");

    ScreenObject& puzzle = Ui::Fill(root, "PuzzlePanel");
    levels.puzzlePanel = &puzzle;
    levels.gameBG = &background;

    // Top bar: level title, hearts.
    ScreenObject& title = Ui::Box(puzzle, "LevelTitle", 736, 16, 200, 96);
    TextLabel& titleText = Ui::Label(title, u"", 60.0f, FontWeight::Bold, Palette::WHITE);
    // Right alignment keeps the title's right edge fixed at 736 + 200 = 936, so a longer title
    // grows towards the hearts, which end at 628.
    titleText.align = HorizontalAlign::Right;
    titleText.wrap = false;
    titleText.autoSize = true;
    titleText.minSize = 40.0f;
    title.AddComponent<LevelTitle>().label = &titleText;
    ScreenObject& hearts = Ui::Box(puzzle, "Hearts", 398, 22, 230, 84);
    Image& heartsPill = Ui::Shape(hearts, Palette::GLASS_DARK, 42.0f);
    heartsPill.outlineWidth = 2.0f;
    heartsPill.outlineColor = Palette::GOLD.WithAlpha(0.35f);
    for (int i = 0; i < 3; ++i) {
        // Slots run from right to left: i = 0 gives x = 152, i = 1 gives 86 and i = 2 gives 20.
        // The first entry in hpImgs is therefore the rightmost heart.
        ScreenObject& slot = Ui::Box(hearts, "Slot" + std::to_string(i), 20.0f + 66.0f * (2 - i), 14, 56, 56);
        Ui::Icon(slot, "heart-empty", Palette::WHITE);
        ScreenObject& heart = Ui::Box(slot, "Heart", 0, 0, 56, 56);
        Ui::Icon(heart, "heart", Palette::WHITE);
        // Only the full heart is registered. The empty one lies beneath it in the same slot, so
        // switching the full heart off reveals it without any other change.
        health.hpImgs.push_back(&heart);
    }

    // The quote.
    ScreenObject& quotePanel = Ui::Box(puzzle, "QuotePanel", 24, 124, 1032, 520);
    Image& glass = Ui::Shape(quotePanel, Palette::GLASS, 32.0f);
    glass.outlineWidth = 2.0f;
    glass.outlineColor = Palette::GOLD.WithAlpha(0.2f);
    ScreenObject& quoteArea = quotePanel.CreateChild("QuoteArea");
    RectTransform& areaT = quoteArea.Transform();
    // Anchored and pivoted at the top centre, so a change of height moves only the bottom edge.
    // With the offset of 20, the starting height of 480 leaves 20 free at the bottom of the
    // 520-high panel.
    areaT.anchorMin = areaT.anchorMax = {0.5f, 1.0f};
    areaT.pivot = {0.5f, 1.0f};
    areaT.sizeDelta = {1000.0f, 480.0f};
    areaT.anchoredPosition = {0.0f, -20.0f};
    QuoteFit& fit = quotePanel.AddComponent<QuoteFit>();
    fit.area = &quoteArea;
    // The fit takes its measures from the game's own cell settings, so that it reckons with the
    // same sizes as the board. Numbers typed in here could drift apart from them.
    fit.rowHeight = game.cellSizeY;
    fit.cellWidth = game.cellSizeX;
    fit.cellSpacing = game.cellSpacing;
    fit.wordGap = game.wordOffsetX;
    // Only the larger text sizes make the quote taller than its panel.
    quotePanel.AddComponent<ClipRect>();
    quotePanel.AddComponent<ScrollView>().content = &quoteArea;
    game.mainWordParent = &quoteArea;

    // The clues, in a scrolling card.
    ScreenObject& clueCard = Ui::Box(puzzle, "ClueCard", 24, 656, 1032, 572);
    // The card ends at 656 + 572 = 1228, 12 above the hint buttons. It goes through Shrink while
    // the buttons, alerts and keyboard dock go through Lift, so a new element in this column needs
    // the matching call to keep its distance.
    BannerInset::Shrink(clueCard);
    Ui::Shape(clueCard, Palette::CREAM, 32.0f, 30.0f);
    // The list scrolls in a viewport over the card, which gives up its bottom to the arrow's
    // strip while the list is longer than the card.
    ScreenObject& viewport = Ui::Fill(clueCard, "Viewport");
    viewport.AddComponent<ClipRect>();
    // A clear shape takes the drags that land between the rows, for the scroll view on it.
    Ui::Shape(viewport, Palette::CREAM.WithAlpha(0.0f), 0.0f);
    ScreenObject& clueList = ClueRowTemplate::BuildList(viewport);
    // BuildList must leave a VerticalLayout on the list it returns, because the padding is read
    // from it below without a null test.
    const VerticalLayout& listLayout = *clueList.GetComponent<VerticalLayout>();
    ScrollView& scroll = viewport.AddComponent<ScrollView>();
    scroll.content = &clueList;
    game.inputParent = &clueList;
    DynamicHeightParent& height = clueList.AddComponent<DynamicHeightParent>();
    height.spacing = 0.0f;
    // One field carries the list's whole vertical padding, top and bottom together, since the
    // height component has no separate value set for the top.
    height.bottomPadding = listLayout.padding.top + listLayout.padding.bottom;
    // The rows' heights follow the reading settings' text size.
    height.updateEveryFrame = true;
    height.mainWordScrollRect = &scroll;
    height.GamePlayOBJs = &puzzle;
    // A fade at the card's top and the arrow's strip at its bottom show that the clues scroll.
    ScrollHint& hint = clueCard.AddComponent<ScrollHint>();
    hint.scroll = &scroll;
    hint.stripHeight = CLUE_STRIP;
    // One loop makes both edges. Anchors from 0 to 1 with a width delta of 0 stretch each strip
    // across the card, and the matching pivot holds it to its own edge: 72 high at the top, 60 at
    // the bottom.
    for (bool top : {true, false}) {
        ScreenObject& fade = clueCard.CreateChild(top ? "TopFade" : "BottomFade");
        RectTransform& t = fade.Transform();
        t.anchorMin = {0.0f, top ? 1.0f : 0.0f};
        t.anchorMax = {1.0f, top ? 1.0f : 0.0f};
        t.pivot = {0.5f, top ? 1.0f : 0.0f};
        t.sizeDelta = {0.0f, top ? CLUE_FADE : CLUE_STRIP};
        Image& shade = Ui::Shape(fade, Palette::CREAM, 32.0f);
        // Only the top strip is a gradient, running from solid cream to the same cream at zero
        // alpha. The bottom strip stays solid so that the arrow has a plain ground.
        shade.gradient = top;
        shade.bottomColor = Palette::CREAM.WithAlpha(0.0f);
        if (!top) {
            ScreenObject& arrow = fade.CreateChild("Arrow");
            Ui::Center(arrow, {0.5f, 0.0f}, {0.0f, CLUE_STRIP * 0.5f}, {40.0f, 40.0f});
            // A quarter turn makes the left-pointing chevron point down.
            arrow.Transform().rotation = 90.0f;
            Ui::Icon(arrow, "chevron-left", Palette::TURQUOISE_DEEP);
        }
        // Both start hidden, and the scroll hint receives them as its fields to show when needed.
        fade.SetActive(false);
        (top ? hint.topFade : hint.bottomFade) = &fade;
    }
    // A cover over the clues while a new level lays its rows out.
    ScreenObject& cover = Ui::Fill(clueCard, "TriviaBG");
    Image& coverImage = Ui::Shape(cover, Palette::CREAM, 32.0f);
    // The cover stays active in the tree, so at rest it must be both clear and deaf to touches, or
    // it would block the rows beneath it.
    coverImage.raycastTarget = false;
    coverImage.SetAlpha(0.0f);
    levels.TriviaBG = &cover;
    levels.triviaScrollRect = &scroll;

    // Hints (their actions come with the hint rules).
    Button& randomHint = Ui::Pill(puzzle, "RandomHintButton", 552, 1240, 504, 96, u"حرف تصادفی",
                                  Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE, 40.0f);
    Button& triviaHint = Ui::Pill(puzzle, "TriviaHintButton", 24, 1240, 504, 96, u"سرنخ",
                                  Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE, 40.0f);
    game.randomHintButton = &randomHint;
    game.triviaHintButton = &triviaHint;
    // The hints act on the selected cell and leave it selected.
    randomHint.selectOnPress = false;
    triviaHint.selectOnPress = false;
    BannerInset::Lift(randomHint.Object());
    BannerInset::Lift(triviaHint.Object());
    PriceTag(randomHint, u"30");
    // The clue hint's label is handed to the game so that its price can change during play. The
    // random hint's label is not kept, so its text stays as built.
    game.triviaHintCoinText = &PriceTag(triviaHint, u"20");
    for (auto [hint, icon] :
         {std::pair<Button*, const char*>{&randomHint, "bulb"}, {&triviaHint, "search"}}) {
        ScreenObject& button = hint->Object();
        button.AddComponent<AlphaGroup>();
        LockedLook& look = button.AddComponent<LockedLook>();
        // The icon and the padlock share one box, so exactly one of them should be visible at a
        // time. The padlock starts off, which makes the unlocked look the initial state.
        look.icon = &Ui::Box(button, "Icon", 420, 22, 52, 52);
        Ui::Icon(*look.icon, icon);
        look.padlock = &Ui::Box(button, "Lock", 420, 22, 52, 52);
        Ui::Icon(*look.padlock, "lock");
        look.padlock->SetActive(false);
    }
    // The handler looks up the live manager at each press instead of capturing the local
    // reference, so a press with no manager present does nothing.
    randomHint.onClick.AddListener([] {
        if (CrosticGameManager* live = CrosticGameManager::Instance.Get()) {
            live->OnRandomHintPressed();
        }
    });
    triviaHint.onClick.AddListener([] {
        if (CrosticGameManager* live = CrosticGameManager::Instance.Get()) {
            live->OnTriviaHintPressed();
        }
    });
    // The alert's text repeats the price of 30 shown on the button's tag, so the two must be
    // changed together. The random hint's alert comes first in the list and the clue hint's
    // second.
    game.hintAlerts.push_back(&HintAlert(puzzle, "RandomHintAlert", 594, u"۳۰ سکه برای یک حرف"));
    game.hintAlerts.push_back(&HintAlert(puzzle, "TriviaHintAlert", 66, u"برای خرید دوباره بزن"));
    for (const Ref<ScreenObject>& alert : game.hintAlerts) {
        BannerInset::Lift(*alert);
    }

    // The keyboard slides up into place once the board is built.
    ScreenObject& dock = puzzle.CreateChild("KeyboardDock");
    // The dock takes the banner's lift while the keyboard inside it keeps its own position for
    // sliding, so the two movements do not overwrite each other. The dock has no height and serves
    // only as the line the keyboard stands on.
    BannerInset::Lift(dock);
    RectTransform& dockT = dock.Transform();
    dockT.anchorMin = {0.0f, 0.0f};
    dockT.anchorMax = {1.0f, 0.0f};
    dockT.pivot = {0.5f, 0.0f};
    dockT.sizeDelta = {0.0f, 0.0f};
    ScreenObject& keyboard = dock.CreateChild("KeyboardBG");
    RectTransform& keyT = keyboard.Transform();
    keyT.anchorMin = keyT.anchorMax = {0.5f, 0.0f};
    keyT.pivot = {0.5f, 0.0f};
    // This gives 1920 - 1350 + 50 = 620. With the top edge at 1350, the lowest 50 units lie below
    // the layout's bottom edge.
    const float keyboardHeight = 1920.0f - KEYBOARD_TOP + KEYBOARD_HIDDEN;
    keyT.sizeDelta = {1080.0f, keyboardHeight};
    // With its pivot at the bottom, moving down by its full height puts the keyboard's top edge
    // exactly on the dock's line, so it starts wholly below it.
    keyT.anchoredPosition = {0.0f, -keyboardHeight};
    Image& keyboardBack = Ui::Shape(keyboard, Palette::GLASS_DARK, 40.0f);
    keyboardBack.outlineWidth = 2.0f;
    keyboardBack.outlineColor = Palette::GOLD.WithAlpha(0.25f);
    game.keyboardBG = &keyboard;
    game.keyboardButtons = PersianKeyboard::Build(keyboard, 14.0f, [](const std::string& letter) {
        if (CrosticGameManager* live = CrosticGameManager::Instance.Get()) {
            live->PressedButtonFromKeyboard(letter);
        }
    });
    for (const Ref<Button>& key : game.keyboardButtons) {
        ScreenObject& keyObject = key->Object();
        keyObject.AddComponent<LetterMatch>();
        // The search includes inactive children and may find a label nested deeper in the key.
        // Only a label directly under the key counts as its caption, so others do not receive the
        // text component.
        if (TextLabel* caption = keyObject.GetComponentInChildren<TextLabel>(true);
            caption != nullptr && caption->Object().Parent() == &keyObject) {
            caption->Object().AddComponent<KeyboardUITextSet>();
        }
    }
    // The top of the fourth row: three key rows and their gaps below the same 14 that is passed to
    // PersianKeyboard::Build. Change both values together, or this row will no longer line up with
    // the letters.
    const float navTop = 14.0f + 3.0f * (PersianKeyboard::KEY_HEIGHT + PersianKeyboard::ROW_GAP);
    Button& left = Ui::Pill(keyboard, "LeftButton", 14, navTop, 200, PersianKeyboard::KEY_HEIGHT, u"",
                            Palette::KEY_NAV, Palette::KEY_NAV, Palette::INK);
    // Center replaces the stretched placement from Fill with a 56 by 56 square in the middle of
    // the button. The next line finds the object again by its name "Icon".
    Ui::Center(Ui::Fill(left.Object(), "Icon"), {0.5f, 0.5f}, {0, 0}, {56, 56});
    Ui::Icon(*left.Object().FindChild("Icon"), "arrow-left", Palette::TURQUOISE_DEEP);
    Button& right = Ui::Pill(keyboard, "RightButton", 866, navTop, 200, PersianKeyboard::KEY_HEIGHT, u"",
                             Palette::KEY_NAV, Palette::KEY_NAV, Palette::INK);
    Ui::Center(Ui::Fill(right.Object(), "Icon"), {0.5f, 0.5f}, {0, 0}, {56, 56});
    Ui::Icon(*right.Object().FindChild("Icon"), "arrow-right", Palette::TURQUOISE_DEEP);
    // The step buttons move the selection themselves.
    left.selectOnPress = false;
    right.selectOnPress = false;
    left.onClick.AddListener([] {
        if (CrosticGameManager* live = CrosticGameManager::Instance.Get()) {
            live->OnLeftButtonPressed();
        }
    });
    right.onClick.AddListener([] {
        if (CrosticGameManager* live = CrosticGameManager::Instance.Get()) {
            live->OnRightButtonPressed();
        }
    });
    // The game gets a pointer to the right button only; the left one is reached solely through its
    // click handler.
    game.rightButton = &right;
    // The timer and the pause control share the arrows' row, either side of its one key.
    PuzzleClockView::Build(keyboard, 230, navTop + 10.0f, 254, PersianKeyboard::KEY_HEIGHT - 20.0f, game);

    // This struct holds only references and lives until the end of this function, so the builders
    // may keep the objects it refers to but not the struct itself.
    GamePanels panels{root, templates, puzzle, game, levels, coins, audio, health};
    // The panel builders must run before the lookups below, which dereference "TopBar",
    // "LevelMap/LevelSelectPanel" and "WinPanel/Card" without a null test. Renaming or moving one
    // of those objects means changing its path here too.
    panels.BuildLevelMap(ShippedLevelCount());
    panels.BuildTopBar();
    panels.BuildHintPanel();
    panels.BuildNoCoinsPanel();
    panels.BuildWinPanel();
    panels.BuildSettingsPanel();
    panels.BuildGameOverPanel();
    // Last, so that its cover lies over everything of the puzzle panel.
    PuzzlePause::Build(puzzle, keyboard, 596, navTop, 254, PersianKeyboard::KEY_HEIGHT, game);
    // The shop has to exist first, as the coin packs and the rewarded offer are both placed inside
    // it.
    ScreenObject& shop = ShopPanel::Build(root, levels);
    CoinPackOffers::Build(shop, managers);
    RewardedControl::ShopOffer(shop, 60, CoinPackOffers::OFFER_TOP, 780, ads);
    RewardedControl::Build(*root.FindChild("TopBar"), 292, 16, ads);
    QuoteBookPanel& book = QuoteBookPanel::Build(root);
    QuoteBookPanel::OpenButton(*root.Find("LevelMap/LevelSelectPanel"), 836, 16, book);
    QuoteBookPanel::AddWinShare(*root.Find("WinPanel/Card"), book);
    RewardedControl::Notice(root, ads);
    CacheBuildProgress::Build(root, loader);
    // Receives the finished tree, so it comes after all the other builders.
    WideScenes::Game(root);
}

}  // namespace crostic
