#include "scenes/TutorialScene.h"
#include "scenes/VerseLines.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/AudioManager.h"
#include "progression/GameStatsManager.h"
#include "progression/LevelSelectManager.h"
#include "progression/TutorialReplay.h"
#include "scenes/CellTemplate.h"
#include "scenes/ClueRowTemplate.h"
#include "scenes/Palette.h"
#include "scenes/PersianKeyboard.h"
#include "scenes/ReadingLook.h"
#include "scenes/Ui.h"
#include "scenes/WideScenes.h"
#include "tutorial/CrosticTutorialManager.h"

namespace crostic {

namespace {

constexpr float CELL = 80.0f;
constexpr float CLUE_CELL = 72.0f;
constexpr float KEYBOARD_HEIGHT = 570.0f;
constexpr float KEYBOARD_HIDDEN_DROP = 620.0f;

// Anchors an object at the right-hand middle of its parent, hanging from its own right edge.
void HangRight(ScreenObject& object) {
    RectTransform& t = object.Transform();
    t.anchorMin = t.anchorMax = {1.0f, 0.5f};
    t.pivot = {1.0f, 0.5f};
    t.anchoredPosition = {0.0f, 0.0f};
}

ScreenObject& BuildCompletionTemplate(ScreenObject& templates) {
    ScreenObject& done = Ui::Box(templates, "Completion", 0, 0, CELL, CELL);
    HangRight(done);
    Image& back = Ui::Shape(done, Palette::CORRECT, 18.0f, 10.0f);
    back.raycastTarget = false;
    TextLabel& text = Ui::TextIn(done, "Text", u"", 52.0f, FontWeight::Bold, Palette::WHITE);
    text.wrap = false;
    text.autoSize = true;
    text.minSize = 30.0f;
    return done;
}

// A round turquoise medal with an icon, as the win card's.
void Medal(ScreenObject& parent, float x, float y, float size, const std::string& icon) {
    ScreenObject& medal = Ui::Box(parent, "Medal", x, y, size, size);
    Image& disc = medal.AddComponent<Image>();
    disc.shape = ImageShape::Ellipse;
    disc.color = Palette::TURQUOISE_LIGHT;
    disc.gradient = true;
    disc.bottomColor = Palette::TURQUOISE;
    disc.raycastTarget = false;
    disc.shadowBlur = 10.0f;
    disc.shadowOffset = {0.0f, -4.0f};
    disc.shadowColor = Palette::SHADOW;
    ScreenObject& glyph = medal.CreateChild("Icon");
    Ui::Center(glyph, {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.56f, size * 0.56f});
    Ui::Icon(glyph, icon, Palette::WHITE);
}

ScreenObject& BuildPage(ScreenObject& panel, const std::string& name, const std::string& icon,
                        const std::u16string& title) {
    ScreenObject& page = Ui::Fill(panel, name);
    Image& card = Ui::Shape(page, Palette::CREAM, 32.0f);
    card.outlineWidth = 3.0f;
    card.outlineColor = Palette::GOLD.WithAlpha(0.55f);
    card.raycastTarget = false;
    Medal(page, 904, 26, 96, icon);
    ScreenObject& heading = Ui::Box(page, "Title", 40, 30, 846, 88);
    TextLabel& label = Ui::Label(heading, title, 46.0f, FontWeight::Bold, Palette::INK);
    label.align = HorizontalAlign::Right;
    label.wrap = false;
    label.autoSize = true;
    label.minSize = 32.0f;
    return page;
}

// An instruction text: starts shrunk to nothing and grows in when its stage comes.
ScreenObject& BuildInstruction(ScreenObject& page, const std::string& name, const std::u16string& text) {
    ScreenObject& box = Ui::Box(page, name, 40, 126, 960, 140);
    TextLabel& label = Ui::Label(box, text, 38.0f, FontWeight::Medium, Palette::INK);
    label.align = HorizontalAlign::Right;
    label.verticalAlign = VerticalAlign::Top;
    label.lineSpacing = 1.15f;
    label.autoSize = true;
    label.minSize = 30.0f;
    box.Transform().localScale = {0.0f, 0.0f};
    return box;
}

Button& IconPill(ScreenObject& parent, const std::string& name, float x, float y, float w, float h,
                 const std::u16string& caption, const std::string& icon, Color top, Color bottom, Color ink) {
    Button& button = Ui::Pill(parent, name, x, y, w, h, u"", top, bottom, ink);
    ScreenObject& text = Ui::Box(button.Object(), "Caption", 28, 0, w - 56 - 64, h);
    TextLabel& label = Ui::Label(text, caption, 40.0f, FontWeight::Bold, ink);
    label.wrap = false;
    label.autoSize = true;
    label.minSize = 28.0f;
    ScreenObject& glyph = Ui::Box(button.Object(), "Icon", 30, (h - 52) * 0.5f, 52, 52);
    Ui::Icon(glyph, icon, ink);
    text.Transform().anchoredPosition.x += 60.0f;
    return button;
}

}  // namespace

void BuildTutorialScene(ScreenObject& root) {
    Ui::NightSky(root, "Background");

    ScreenObject& managers = root.CreateChild("Managers");
    ScreenObject& templates = root.CreateChild("Templates");
    templates.SetActive(false);
    managers.CreateChild("AudioManager").AddComponent<AudioManager>();
    managers.CreateChild("GameStatsManager").AddComponent<GameStatsManager>();
    managers.CreateChild("ReadingLook").AddComponent<ReadingLook>();
    LevelSelectManager& levels =
        managers.CreateChild("LevelSelectManager").AddComponent<LevelSelectManager>();
    CrosticTutorialManager& tutorial =
        managers.CreateChild("CrosticTutorialManager").AddComponent<CrosticTutorialManager>();
    const Ref<CrosticTutorialManager> manager(&tutorial);

    tutorial.defaultColor = Palette::CREAM;
    tutorial.correctColor = Palette::CORRECT;
    tutorial.keyGreyColor = Color::Hex(0x9AA3B5);
    tutorial.keyLabelGreyColor = Palette::INK.WithAlpha(0.45f);
    tutorial.CellPrefab = &CellTemplate::Build(templates, "Cell");
    ScreenObject& clueCell = CellTemplate::Build(templates, "ClueCell", CLUE_CELL);
    HangRight(clueCell);
    tutorial.cellLetters = &clueCell;
    // The lesson's answers stand half a cell in from the row's right edge.
    tutorial.answerInputPrefab =
        &ClueRowTemplate::Build(templates, 4.0f + ClueRowTemplate::CELL * 0.5f, 66.0f, false);
    tutorial.completionTextPrefab = &BuildCompletionTemplate(templates);

    // --- the board ---
    ScreenObject& board = Ui::Fill(root, "Board");
    ScreenObject& title = Ui::Box(board, "Title", 560, 16, 488, 96);
    TextLabel& titleText = Ui::Label(title, u"آموزش", 60.0f, FontWeight::Bold, Palette::WHITE);
    titleText.align = HorizontalAlign::Right;
    titleText.wrap = false;

    ScreenObject& quotePanel = Ui::Box(board, "QuotePanel", 24, 124, 1032, 440);
    Image& glass = Ui::Shape(quotePanel, Palette::GLASS, 32.0f);
    glass.outlineWidth = 2.0f;
    glass.outlineColor = Palette::GOLD.WithAlpha(0.2f);
    // Rows hang from the right edge; words hang half a cell right of their cursor, so the area
    // stands half a cell left of the rows' right margin.
    ScreenObject& quoteArea = Ui::Box(quotePanel, "QuoteArea", 16, 30, 1000, 380);
    quoteArea.Transform().anchoredPosition.x -= CELL * 0.5f;
    tutorial.mainWordParent = &quoteArea;

    ScreenObject& clueCard = Ui::Box(board, "ClueCard", 24, 580, 1032, 352);
    Ui::Shape(clueCard, Palette::CREAM, 32.0f, 30.0f);
    ScreenObject& clueList = ClueRowTemplate::BuildList(clueCard);
    tutorial.inputParent = &clueList;
    ScreenObject& cover = Ui::Fill(clueCard, "TriviaCover");
    Image& coverImage = Ui::Shape(cover, Palette::NIGHT_BOTTOM.WithAlpha(0.94f), 32.0f);
    coverImage.outlineWidth = 2.0f;
    coverImage.outlineColor = Palette::GOLD.WithAlpha(0.35f);
    ScreenObject& lock = Ui::Box(cover, "Lock", 476, 90, 80, 80);
    Ui::Icon(lock, "lock", Palette::GOLD_LIGHT);
    ScreenObject& coverText = Ui::Box(cover, "Caption", 60, 190, 912, 70);
    Ui::Label(coverText, u"سؤال‌ها در قدم سوم باز می‌شوند", 38.0f,
              FontWeight::Medium, Palette::WHITE);
    tutorial.triviaCoverMask = &coverImage;

    // --- the instruction panel: four pages, then the next control and the page indicator ---
    ScreenObject& panel = Ui::Box(board, "TutPanel", 24, 948, 1032, 390);
    Ui::Shape(panel, Palette::CREAM, 32.0f, 30.0f);
    tutorial.TutPanel = &panel;

    ScreenObject& welcome = BuildPage(panel, "Page0", "feather", u"به «رمز بیت» خوش آمدی!");
    ScreenObject& welcomeText = Ui::Box(welcome, "Text", 40, 126, 960, 140);
    TextLabel& welcomeLabel = Ui::Label(welcomeText,
                                        u"در چند قدم کوتاه، یک بیت زیبا را با هم رمزگشایی می‌کنیم. هر "
                                        u"وقت "
                                        u"آماده بودی «بعدی» را بزن.",
                                        38.0f, FontWeight::Medium, Palette::INK);
    welcomeLabel.align = HorizontalAlign::Right;
    welcomeLabel.verticalAlign = VerticalAlign::Top;
    welcomeLabel.lineSpacing = 1.15f;
    ScreenObject& numbers = BuildPage(panel, "Page1", "book", u"عددها و حرف‌های مشترک");
    ScreenObject& clues = BuildPage(panel, "Page2", "search", u"سؤال‌ها");
    ScreenObject& hints =
        BuildPage(panel, "Page3", "bulb", u"حرف‌های آشکار و صفحه‌کلید");
    tutorial.TutTexts = {
        &BuildInstruction(numbers, "TutText0",
                          u"هر خانه عددی دارد. خانه‌هایی که عددشان یکی است، همیشه یک "
                          u"حرف "
                          u"دارند."),
        &BuildInstruction(numbers, "TutText1",
                          u"خانه‌های زرد را ببین: همه عدد 8 دارند و همه «س» هستند. یک حرف را که پیدا "
                          u"کنی، "
                          u"همه جا "
                          u"نوشته می‌شود."),
        &BuildInstruction(clues, "TutText2",
                          u"جواب سؤال‌ها را بنویس. هر حرفی که پیدا کنی، در خانه‌های هم‌عددِ بیت هم "
                          u"پر "
                          u"می‌شود."),
        &BuildInstruction(hints, "TutText3",
                          u"چند حرف را از اول برایت آشکار کردیم؛ دکمه‌هایشان روی صفحه‌کلید "
                          u"خاکستری "
                          u"شده‌اند."),
        &BuildInstruction(hints, "TutText4",
                          u"روی هر خانه بزن و حرفش را با صفحه‌کلید بنویس. اشتباه هیچ هزینه‌ای "
                          u"ندارد؛ "
                          u"انگشت را دنبال "
                          u"کن!"),
    };
    numbers.SetActive(false);
    clues.SetActive(false);
    hints.SetActive(false);

    Button& next = IconPill(panel, "NextButton", 32, 274, 300, 96, u"بعدی", "arrow-left",
                            Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    next.onClick.AddListener([manager] {
        if (CrosticTutorialManager* live = manager.Get()) {
            live->NextTutorial();
        }
    });
    tutorial.nextButton = &next.Object();
    ScreenObject& indicator = Ui::Box(panel, "Indicator", 800, 286, 200, 72);
    Image& indicatorBack = Ui::Shape(indicator, Palette::INK.WithAlpha(0.06f), 36.0f);
    indicatorBack.outlineWidth = 2.0f;
    indicatorBack.outlineColor = Palette::INK.WithAlpha(0.08f);
    indicatorBack.raycastTarget = false;
    TextLabel& indicatorLabel =
        Ui::TextIn(indicator, "Text", u"1 از 4", 36.0f, FontWeight::SemiBold, Palette::INK);
    indicatorLabel.wrap = false;
    tutorial.indicatorText = &indicatorLabel;

    // --- the keyboard: slides up once the board is built ---
    ScreenObject& keyboard = root.CreateChild("KeyboardBG");
    RectTransform& keyT = keyboard.Transform();
    keyT.anchorMin = keyT.anchorMax = {0.5f, 0.0f};
    keyT.pivot = {0.5f, tutorial.keyboardRestY / KEYBOARD_HEIGHT};
    keyT.sizeDelta = {1080.0f, KEYBOARD_HEIGHT};
    keyT.anchoredPosition = {0.0f, tutorial.keyboardRestY - KEYBOARD_HIDDEN_DROP};
    Image& keyboardBack = Ui::Shape(keyboard, Palette::GLASS_DARK, 40.0f);
    keyboardBack.outlineWidth = 2.0f;
    keyboardBack.outlineColor = Palette::GOLD.WithAlpha(0.25f);
    tutorial.keyboardBG = &keyboard;
    tutorial.keyboardButtons = PersianKeyboard::Build(keyboard, 14.0f, [manager](const std::string& letter) {
        if (CrosticTutorialManager* live = manager.Get()) {
            live->PressedButtonFromKeyboard(letter);
        }
    });
    // Pressing the key the finger shows sends it on to the next one.
    const std::pair<char16_t, int> fingerSteps[] = {
        {u'\u062F', 2}, {u'\u0631', 3}, {u'\u0646', 4}, {u'\u0648', 5}, {u'\u0645', 6}, {u'\u06CC', 7},
    };
    for (const auto& [letter, step] : fingerSteps) {
        const size_t at = PersianKeyboard::KEY_ORDER.find(letter);
        if (Button* key =
                at < tutorial.keyboardButtons.size() ? tutorial.keyboardButtons[at].Get() : nullptr) {
            key->onClick.AddListener([manager, step = step] {
                if (CrosticTutorialManager* live = manager.Get()) {
                    live->MoveFingerFunction(step);
                }
            });
        }
    }

    // --- the feedback banner ---
    ScreenObject& banner = Ui::Box(root, "FeedbackBG", 300, 462, 480, 96);
    Image& bannerBack = Ui::Shape(banner, Palette::NIGHT_DEEP.WithAlpha(0.92f), 48.0f, 18.0f);
    bannerBack.outlineWidth = 3.0f;
    bannerBack.outlineColor = Palette::GOLD.WithAlpha(0.7f);
    bannerBack.raycastTarget = false;
    ScreenObject& okMark = Ui::Box(banner, "StatusOk", 392, 16, 64, 64);
    Image& okDisc = okMark.AddComponent<Image>();
    okDisc.shape = ImageShape::Ellipse;
    okDisc.color = Palette::CORRECT;
    okDisc.raycastTarget = false;
    ScreenObject& okIcon = okMark.CreateChild("Icon");
    Ui::Center(okIcon, {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    Ui::Icon(okIcon, "check", Palette::WHITE);
    ScreenObject& infoMark = Ui::Box(banner, "StatusInfo", 392, 16, 64, 64);
    Ui::Icon(infoMark, "bulb", Palette::GOLD_LIGHT);
    ScreenObject& bannerText = Ui::Box(banner, "Text", 24, 0, 360, 96);
    TextLabel& bannerLabel = Ui::Label(bannerText, u"", 42.0f, FontWeight::Bold, Palette::WHITE);
    bannerLabel.wrap = false;
    bannerLabel.autoSize = true;
    bannerLabel.minSize = 26.0f;
    bannerText.Transform().localScale = {0.0f, 0.0f};
    banner.SetActive(false);
    tutorial.feedBackBG = &banner;
    tutorial.statusGO = {&okMark, &infoMark};

    // --- the finger: its pivot is the fingertip ---
    ScreenObject& finger = root.CreateChild("FingerTip");
    RectTransform& fingerT = finger.Transform();
    fingerT.anchorMin = fingerT.anchorMax = {0.0f, 0.0f};
    fingerT.pivot = {0.40f, 0.93f};
    fingerT.sizeDelta = {120.0f, 120.0f};
    fingerT.anchoredPosition = {540.0f, 200.0f};
    ScreenObject& hand = Ui::Fill(finger, "Hand");
    Image& handImage = Ui::Icon(hand, "finger", Palette::WHITE);
    handImage.color.a = 0.0f;
    handImage.shadowBlur = 8.0f;
    finger.SetActive(false);
    tutorial.fingerTipObj = &finger;

    // --- the win panel: over the board, the keyboard stays usable below it ---
    ScreenObject& win = Ui::Box(root, "WinPanel", 0, 0, 1080, 1346);
    Ui::Shape(win, Palette::NIGHT_DEEP.WithAlpha(0.82f), 0.0f);
    ScreenObject& card = Ui::Box(win, "Card", 80, 300, 920, 1010);
    Image& cardBack = Ui::Shape(card, Palette::CREAM, 32.0f, 40.0f);
    cardBack.outlineWidth = 6.0f;
    cardBack.outlineColor = Palette::GOLD.WithAlpha(0.35f);
    ScreenObject& ribbon = Ui::Box(card, "Ribbon", 110, 110, 700, 116);
    Image& band = Ui::Shape(ribbon, Palette::GOLD_LIGHT, 26.0f, 14.0f);
    band.gradient = true;
    band.bottomColor = Palette::GOLD;
    ScreenObject& congrats = Ui::Fill(ribbon, "Congrats");
    TextLabel& congratsLabel = Ui::Label(congrats, u"آفرین!", 70.0f, FontWeight::Bold, Palette::INK);
    congratsLabel.wrap = false;
    congrats.Transform().localScale = {0.0f, 0.0f};
    ScreenObject& verse = Ui::Box(card, "FullSentenceBG", 56, 290, 808, 400);
    Image& verseBack = Ui::Shape(verse, Color::Hex(0xF6EAD2), 26.0f);
    verseBack.outlineWidth = 2.0f;
    verseBack.outlineColor = Palette::GOLD_DEEP.WithAlpha(0.35f);
    Medal(verse, 352, -52, 104, "quote");
    ScreenObject& sentenceBox = Ui::Box(verse, "Sentence", 30, 72, 748, 220);
    TextLabel& sentence = Ui::TextIn(sentenceBox, "FullSentence", u"", 54.0f, FontWeight::Bold, Palette::INK);
    sentence.lineSpacing = 1.3f;
    sentence.autoSize = true;
    sentence.minSize = 36.0f;
    VerseLines::Build(sentenceBox, sentence, 54.0f, FontWeight::Bold, Palette::INK);
    sentenceBox.Transform().localScale = {0.0f, 0.0f};
    ScreenObject& poetBox = Ui::Box(verse, "Poet", 30, 306, 748, 64);
    TextLabel& poet =
        Ui::TextIn(poetBox, "PoetOrSource", u"", 40.0f, FontWeight::SemiBold, Palette::GOLD_DEEP);
    poet.wrap = false;
    poetBox.Transform().localScale = {0.0f, 0.0f};
    ScreenObject& meaningBox = Ui::Box(card, "Meaning", 70, 716, 780, 150);
    TextLabel& meaning =
        Ui::TextIn(meaningBox, "PoemMeaning", u"", 34.0f, FontWeight::Regular, Palette::INK_SOFT);
    meaning.lineSpacing = 1.2f;
    meaningBox.Transform().localScale = {0.0f, 0.0f};
    Button& play = IconPill(card, "PlayButton", 190, 880, 540, 112, u"شروع بازی", "arrow-left",
                            Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE);
    play.onClick.AddListener([manager] {
        if (CrosticTutorialManager* live = manager.Get()) {
            live->LoadGameScene();
        }
    });
    // Three stars over the card's top edge, revealed right to left.
    const struct {
        const char* name;
        float x, y, size, rotation;
    } stars[] = {
        {"Star0", 660, 196, 170, -12.0f}, {"Star1", 420, 130, 240, 0.0f}, {"Star2", 250, 196, 170, 12.0f}};
    for (const auto& s : stars) {
        ScreenObject& star = Ui::Box(win, s.name, s.x, s.y, s.size, s.size);
        star.Transform().rotation = s.rotation;
        Ui::Icon(star, "star", Palette::WHITE);
        star.Transform().localScale = {4.0f, 4.0f};
        star.SetActive(false);
        levels.starsGO.push_back(Ref<ScreenObject>(&star));
    }
    levels.congratsText = &congratsLabel;
    win.SetActive(false);
    tutorial.winPanel = &win;
    tutorial.fullSentenceBG = &verse;
    tutorial.fullSentenceText = &sentence;
    tutorial.poetOrSourceText = &poet;
    tutorial.poemMeaningText = &meaning;

    // --- the intro: a mask over everything and the logo, both fading out ---
    ScreenObject& mask = Ui::Fill(root, "Mask");
    Image& maskImage = Ui::Shape(mask, Palette::NIGHT_DEEP, 0.0f);
    maskImage.raycastTarget = false;
    tutorial.msk1 = &maskImage;
    ScreenObject& logo = Ui::Box(root, "Logo", 290, 610, 500, 500);
    Image& logoDisc = logo.AddComponent<Image>();
    logoDisc.shape = ImageShape::Ellipse;
    logoDisc.color = Palette::NIGHT_BOTTOM;
    logoDisc.outlineWidth = 8.0f;
    logoDisc.outlineColor = Palette::GOLD;
    logoDisc.raycastTarget = false;
    ScreenObject& logoIcon = Ui::Box(logo, "Icon", 170, 70, 160, 160);
    Ui::Icon(logoIcon, "feather", Palette::WHITE);
    ScreenObject& logoTitle = Ui::Box(logo, "Title", 40, 250, 420, 140);
    Ui::Label(logoTitle, u"رمز بیت", 96.0f, FontWeight::Bold, Palette::GOLD_LIGHT).wrap = false;
    tutorial.logo = &logoDisc;

    // --- the way out: skips the lesson, or leaves it after the win; a replay goes back ---
    const bool replay = TutorialReplay::Active();
    Button& exit = IconPill(root, "ExitButton", 32, 16, 330, 96, replay ? u"بازگشت" : u"ورود به بازی",
                            "arrow-left", Palette::GLASS_DARK, Palette::GLASS_DARK, Palette::WHITE);
    if (Image* face = exit.Object().GetComponent<Image>()) {
        face->outlineWidth = 2.0f;
        face->outlineColor = Palette::GOLD.WithAlpha(0.45f);
    }
    exit.onClick.AddListener([manager] {
        if (TutorialReplay::Active()) {
            TutorialReplay::Return();
        } else if (CrosticTutorialManager* live = manager.Get()) {
            live->LoadGameScene();
        }
    });
    WideScenes::Tutorial(root);
}

}  // namespace crostic
