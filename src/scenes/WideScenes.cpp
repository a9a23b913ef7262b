#include "scenes/WideScenes.h"

#include <string>

#include "layout/WideGridColumns.h"
#include "layout/WideLayout.h"
#include "layout/WidePlacement.h"
#include "monetization/AdLayer.h"
#include "platform/Canvas.h"
#include "platform/ScreenObject.h"

namespace crostic {

namespace {

constexpr Vec2 WIDE = LANDSCAPE_CANVAS;
// The portrait canvas's width: the columns below are portrait-built parts drawn smaller.
constexpr float TALL_WIDTH = PORTRAIT_CANVAS.x;
// The left column is the banner's width, so that only what stands in it makes room for the banner.
constexpr float LEFT_COLUMN = TALL_WIDTH;
constexpr float RIGHT_MIDDLE = (LEFT_COLUMN + WIDE.x) * 0.5f;
constexpr float TOP = 140.0f;
constexpr float MARGIN = 24.0f;
// The banner's height: the dialogs stand clear above it.
constexpr float BANNER = AdLayer::BANNER_HEIGHT * AdLayer::UNIT;

void At(ScreenObject& root, const std::string& path, float x, float y, float scale = 1.0f) {
    if (ScreenObject* object = root.Find(path)) {
        WideLayout::At(*object, x, y, scale);
    }
}

}  // namespace

void WideScenes::Game(ScreenObject& root) {
    if (ScreenObject* bar = root.Find("TopBar")) {
        WideLayout::TopBar(*bar);
    }
    // The puzzle's own controls in the bar keep their places beside the back button.
    const float shift = WIDE.x - TALL_WIDTH;
    At(root, "PuzzlePanel/LevelTitle", 736 + shift, 16);
    At(root, "PuzzlePanel/SettingsButton", 638 + shift, 20);
    At(root, "PuzzlePanel/Hearts", 398 + shift, 22);

    // The quote and the keyboard, drawn at three quarters, fill the right column.
    constexpr float BOARD_SCALE = 0.76f;
    At(root, "PuzzlePanel/QuotePanel", RIGHT_MIDDLE - 1032.0f * BOARD_SCALE * 0.5f, TOP, BOARD_SCALE);
    if (ScreenObject* dock = root.Find("PuzzlePanel/KeyboardDock")) {
        WideLayout::Box(*dock, RIGHT_MIDDLE - TALL_WIDTH * BOARD_SCALE * 0.5f, WIDE.y, TALL_WIDTH, 0.0f,
                        BOARD_SCALE);
    }
    // The clues and the hint buttons at full size fill the left one, above the banner's corner.
    constexpr float HINT_TOP = 1080.0f - MARGIN - 96.0f;
    if (ScreenObject* clues = root.Find("PuzzlePanel/ClueCard")) {
        WideLayout::Box(*clues, MARGIN, TOP, 1032.0f, HINT_TOP - MARGIN - TOP);
    }
    At(root, "PuzzlePanel/RandomHintButton", 552, HINT_TOP);
    At(root, "PuzzlePanel/TriviaHintButton", MARGIN, HINT_TOP);
    At(root, "PuzzlePanel/RandomHintAlert", 594, HINT_TOP - 64.0f);
    At(root, "PuzzlePanel/TriviaHintAlert", 66, HINT_TOP - 64.0f);
    // The pause card and its emblem in the middle of the screen, clear of the banner.
    At(root, "PuzzlePanel/PauseCover/Emblem", (WIDE.x - 150.0f) * 0.5f, 180);
    At(root, "PuzzlePanel/PauseCover/Card", (WIDE.x - 800.0f) * 0.5f, 380);

    // The map: its title and tally over a grid as wide as the canvas.
    if (ScreenObject* map = root.Find("LevelMap/LevelSelectPanel")) {
        const float middle = (WIDE.x - TALL_WIDTH) * 0.5f;
        At(*map, "Title", 240 + middle, 16);
        At(*map, "Divider", middle, 138);
        if (ScreenObject* scroll = map->Find("LevelScroll")) {
            WideLayout::Box(*scroll, 0, 214, WIDE.x, WIDE.y - 214);
            if (ScreenObject* grid = scroll->Find("LevelGrid")) {
                grid->AddComponent<WideGridColumns>();
            }
        }
        if (ScreenObject* fade = map->Find("BottomFade")) {
            WideLayout::Box(*fade, 0, WIDE.y - 260.0f, WIDE.x, 260.0f);
        }
    }
    Panels(root);
}

void WideScenes::Menu(ScreenObject& root) {
    if (ScreenObject* bar = root.Find("TopBar")) {
        WideLayout::TopBar(*bar);
    }
    // The arch frames the emblem's column rather than stretching over the whole screen.
    if (ScreenObject* arch = root.Find("Arch")) {
        constexpr float ARCH_SCALE = WIDE.y / PORTRAIT_CANVAS.y;
        WideLayout::Box(*arch, RIGHT_MIDDLE - TALL_WIDTH * ARCH_SCALE * 0.5f, 0, TALL_WIDTH,
                        PORTRAIT_CANVAS.y, ARCH_SCALE);
    }
    At(root, "Hero", RIGHT_MIDDLE - TALL_WIDTH * 0.5f, 300);
    // The verse of the day under the title: the left column has no room between words and dock.
    At(root, "DailyVerseButton", RIGHT_MIDDLE - 270.0f, 820);
    constexpr float LEFT_MIDDLE = LEFT_COLUMN * 0.5f;
    At(root, "PlayButton", LEFT_MIDDLE - 280.0f, 230);
    At(root, "Words", LEFT_MIDDLE - 250.0f, 450);
    At(root, "Dock", LEFT_MIDDLE - 480.0f, WIDE.y - 270.0f - 40.0f);
    Panels(root);
}

void WideScenes::Tutorial(ScreenObject& root) {
    // The keyboard keeps its size at the bottom right (it slides up in canvas rows); the quote
    // stands over it, the clues and the lesson's card at the left.
    constexpr float KEYBOARD_LEFT = WIDE.x - TALL_WIDTH;
    if (ScreenObject* keyboard = root.Find("KeyboardBG")) {
        RectTransform wide = keyboard->Transform();
        wide.anchorMin.x = wide.anchorMax.x = 1.0f;
        wide.anchoredPosition.x = -TALL_WIDTH * 0.5f;
        WidePlacement::Add(*keyboard, wide);
    }
    constexpr float QUOTE_SCALE = 0.8f;
    const float quoteMiddle = KEYBOARD_LEFT + TALL_WIDTH * 0.5f;
    At(root, "Board/QuotePanel", quoteMiddle - 1032.0f * QUOTE_SCALE * 0.5f, TOP, QUOTE_SCALE);
    At(root, "Board/Title", WIDE.x - 520.0f, 16);
    constexpr float CARD_SCALE = 0.78f;
    const float cardLeft = (KEYBOARD_LEFT - 1032.0f * CARD_SCALE) * 0.5f;
    At(root, "Board/ClueCard", cardLeft, TOP, CARD_SCALE);
    At(root, "Board/TutPanel", cardLeft, TOP + 352.0f * CARD_SCALE + 40.0f, CARD_SCALE);
    At(root, "FeedbackBG", quoteMiddle - 240.0f, TOP + 440.0f * QUOTE_SCALE * 0.5f - 48.0f);
    At(root, "Logo", (WIDE.x - 500.0f) * 0.5f, (WIDE.y - 500.0f) * 0.5f);
    if (ScreenObject* win = root.Find("WinPanel")) {
        WideLayout::Band(*win, 40.0f, WIDE.y - 40.0f);
    }
    Panels(root);
}

void WideScenes::QuoteBook(ScreenObject& root) {
    // The book's column keeps its portrait layout, drawn smaller beside the banner's corner and
    // taller than the screen in its own rows, so that its list keeps room above the search
    // keyboard at its foot.
    constexpr float BOOK_SCALE = 0.77f;
    constexpr float BOOK_ROWS = WIDE.y / BOOK_SCALE;
    if (ScreenObject* column = root.Find("QuoteBookPanel/Column")) {
        WideLayout::Box(*column, WIDE.x - TALL_WIDTH * BOOK_SCALE, 0, TALL_WIDTH, BOOK_ROWS, BOOK_SCALE);
        if (ScreenObject* list = column->Find("List")) {
            WideLayout::Box(*list, 0, 370, TALL_WIDTH, BOOK_ROWS - 370.0f);
        }
        At(*column, "SearchKeyboard", 0, BOOK_ROWS - 500.0f);
    }
    if (ScreenObject* card = root.Find("QuoteBookPanel/QuoteCard/Column")) {
        WideLayout::Band(*card, 20.0f, WIDE.y - BANNER - 20.0f);
    }
}

void WideScenes::Panels(ScreenObject& root) {
    // The shop is a page of its own, taller than the others: its card stands in the column beside
    // the banner, its title over the banner's column.
    if (ScreenObject* shop = root.Find("ShopPanel")) {
        WideLayout::Band(*shop, 20.0f, WIDE.y - 20.0f, RIGHT_MIDDLE);
        At(root, "ShopTitle", LEFT_COLUMN * 0.5f - 300.0f, 380.0f);
    }
    for (const char* name : {"HintPanel", "NoCoinsPanel", "WinPanel", "GameOverPanel", "SettingsPanel",
                             "DailyRewardPanel", "DailyVersePanel", "CacheBuildProgress", "StatsPanel"}) {
        ScreenObject* panel = root.Find(name);
        if (panel == nullptr || panel->GetComponent<WidePlacement>() != nullptr) {
            continue;
        }
        const float bottom = WIDE.y - BANNER - 20.0f;
        // The verse shows inside the win card.
        if (ScreenObject* verse = root.Find("FullSentenceBG");
            verse != nullptr && panel->Name() == "WinPanel") {
            WideLayout::WithBand(*verse, WideLayout::FitBand(*panel, 20.0f, bottom));
        }
        WideLayout::Band(*panel, 20.0f, bottom);
    }
    QuoteBook(root);
    const float middle = (WIDE.x - TALL_WIDTH) * 0.5f;
    At(root, "NoVideoNotice", 120 + middle, 262);
}

}  // namespace crostic
