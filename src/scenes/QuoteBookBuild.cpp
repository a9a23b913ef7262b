// The look of the quote book: its panel, its rows, its search keyboard, the card of a quote and
// the picture a shared quote becomes.
#include <functional>

#include "layout/WideLayout.h"
#include "monetization/AdLayer.h"
#include "monetization/BannerInset.h"
#include "platform/BackKeyTaker.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/ScreenObject.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "scenes/Dialogs.h"
#include "scenes/FilterSheet.h"
#include "scenes/Palette.h"
#include "scenes/PersianKeyboard.h"
#include "scenes/QuoteBookPanel.h"
#include "scenes/Ui.h"
#include "scenes/VerseLines.h"

namespace crostic {

namespace {

constexpr float LIST_TOP = 370.0f;
constexpr float ROW_WIDTH = 1000.0f;
constexpr float ROW_HEIGHT = 236.0f;

// Calls action on the panel behind the reference, if it is still there.
template <typename Action>
std::function<void()> OnPanel(QuoteBookPanel& panel, Action action) {
    Ref<QuoteBookPanel> ref(&panel);
    return [ref, action] {
        if (QuoteBookPanel* p = ref.Get()) {
            action(*p);
        }
    };
}

template <typename Action>
void OnClick(Button& button, QuoteBookPanel& panel, Action action) {
    button.onClick.AddListener(OnPanel(panel, action));
}

// While shown, the back key runs action, before it reaches whatever lies under.
template <typename Action>
void OnBack(ScreenObject& object, QuoteBookPanel& panel, Action action) {
    BackKeyTaker::AddTo(object, OnPanel(panel, action));
}

// A column of the canvas's portrait width, centred, as tall as its parent: a wide screen keeps
// the book's layout in the middle.
ScreenObject& Column(ScreenObject& parent, const std::string& name) {
    ScreenObject& column = parent.CreateChild(name);
    RectTransform& t = column.Transform();
    t.anchorMin = {0.5f, 0.0f};
    t.anchorMax = {0.5f, 1.0f};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = {1080.0f, 0.0f};
    return column;
}

// A verse box: the text's label with its hemistich lines over it, as on the win panel.
TextLabel& Verse(ScreenObject& parent, float x, float y, float w, float h, float size) {
    ScreenObject& box = Ui::Box(parent, "Verse", x, y, w, h);
    TextLabel& text = Ui::Label(box, u"", size, FontWeight::Bold, Palette::INK);
    text.autoSize = true;
    text.minSize = size * 0.55f;
    VerseLines::Build(box, text, size, FontWeight::Bold, Palette::INK);
    return text;
}

ScreenObject& RowTemplate(ScreenObject& templates) {
    ScreenObject& row = Ui::Box(templates, "Row", 0, 0, ROW_WIDTH, ROW_HEIGHT);
    Image& back = Ui::Shape(row, Palette::CREAM, 28.0f, 12.0f);
    back.outlineWidth = 2.0f;
    back.outlineColor = Palette::GOLD.WithAlpha(0.35f);
    row.AddComponent<Button>();
    TextLabel& text =
        Ui::Label(Ui::Box(row, "Text", 36, 20, 928, 116), u"", 38.0f, FontWeight::Bold, Palette::INK);
    text.autoSize = true;
    text.minSize = 26.0f;
    Dialogs::Caption(row, "Poet", 500, 140, 464, 56, u"", 32.0f, FontWeight::SemiBold, Palette::GOLD_DEEP)
        .align = HorizontalAlign::Right;
    Dialogs::Caption(row, "Meta", 36, 140, 450, 56, u"", 28.0f, FontWeight::Medium, Palette::INK_SOFT).align =
        HorizontalAlign::Left;
    Dialogs::Caption(row, "Date", 36, 190, 928, 36, u"", 24.0f, FontWeight::Regular, Palette::INK_SOFT)
        .align = HorizontalAlign::Left;
    return row;
}

Button& Chip(ScreenObject& parent, const std::string& name, float x, float y, Ref<TextLabel>& caption) {
    Button& chip =
        Ui::Pill(parent, name, x, y, 490, 92, u"", Palette::GLASS_DARK, Palette::GLASS_DARK, Palette::WHITE);
    Image* back = chip.Object().GetComponent<Image>();
    back->outlineWidth = 2.0f;
    back->outlineColor = Palette::GOLD.WithAlpha(0.45f);
    back->shadowBlur = 0.0f;
    // A chip opens a list: its caption leaves room for the arrow that says so, at its left end.
    TextLabel& text = Ui::Label(Ui::Box(chip.Object(), "Caption", 84, 0, 380, 92), u"", 34.0f,
                                FontWeight::SemiBold, Palette::WHITE);
    ScreenObject& arrow = Ui::Box(chip.Object(), "Arrow", 30, 26, 40, 40);
    arrow.Transform().rotation = 90.0f;
    Ui::Icon(arrow, "chevron-left", Palette::GOLD_LIGHT);
    text.wrap = false;
    text.autoSize = true;
    text.minSize = 22.0f;
    caption = &text;
    return chip;
}

void BuildSearch(ScreenObject& column, QuoteBookPanel& book) {
    ScreenObject& box = Ui::Box(column, "SearchBox", 40, 140, 1000, 104);
    Ui::Shape(box, Palette::CREAM, 52.0f, 10.0f);
    OnClick(box.AddComponent<Button>(), book, [](QuoteBookPanel& p) { p.ShowKeyboard(true); });
    Ui::Icon(Ui::Box(box, "Icon", 910, 26, 52, 52), "search", Palette::TURQUOISE_DEEP);
    TextLabel& text =
        Ui::Label(Ui::Box(box, "Text", 120, 0, 770, 104), u"", 40.0f, FontWeight::Medium, Palette::INK);
    text.align = HorizontalAlign::Right;
    text.wrap = false;
    book.searchText = &text;
    Button& clear =
        Ui::RoundIcon(box, "ClearButton", 20, 14, 76, "close", Palette::INK.WithAlpha(0.10f), Palette::INK);
    OnClick(clear, book, [](QuoteBookPanel& p) { p.ClearSearch(); });
    book.clearButton = &clear.Object();
}

void BuildKeyboard(ScreenObject& column, QuoteBookPanel& book) {
    ScreenObject& board = column.CreateChild("SearchKeyboard");
    RectTransform& bt = board.Transform();
    bt.anchorMin = bt.anchorMax = {0.5f, 0.0f};
    bt.pivot = {0.5f, 0.0f};
    bt.sizeDelta = {1080.0f, 500.0f};
    BannerInset::Lift(board);
    Image& back = Ui::Shape(board, Palette::NIGHT_DEEP, 40.0f);
    back.outlineWidth = 2.0f;
    back.outlineColor = Palette::GOLD.WithAlpha(0.25f);
    Ref<QuoteBookPanel> ref(&book);
    for (const Ref<Button>& key : PersianKeyboard::Build(board, 14.0f, [ref](const std::string& letter) {
             if (QuoteBookPanel* p = ref.Get()) {
                 const std::u16string typed = ToUtf16(letter);
                 if (typed.size() == 1) {
                     p->Type(typed[0]);
                 }
             }
         })) {
        book.keys.push_back(key);
    }
    const float top = 14.0f + 3.0f * (PersianKeyboard::KEY_HEIGHT + PersianKeyboard::ROW_GAP);
    struct Extra {
        const char* name;
        float x, w;
        const char16_t* caption;
        void (*action)(QuoteBookPanel&);
    };
    const Extra extras[] = {
        {QuoteBookPanel::ERASE_KEY, 14, 200, u"پاک کن", [](QuoteBookPanel& p) { p.Erase(); }},
        {QuoteBookPanel::SPACE_KEY, 610, 240, u"فاصله", [](QuoteBookPanel& p) { p.Type(u' '); }},
        {"DoneKey", 866, 200, u"تمام", [](QuoteBookPanel& p) { p.ShowKeyboard(false); }},
    };
    for (const Extra& extra : extras) {
        Button& key =
            Ui::Pill(board, extra.name, extra.x, top, extra.w, PersianKeyboard::KEY_HEIGHT, extra.caption,
                     Palette::KEY_NAV, Palette::KEY_NAV, Palette::TURQUOISE_DEEP, 36.0f);
        key.selectOnPress = false;
        OnClick(key, book, extra.action);
        book.keys.push_back(&key);
    }
    book.keyboard = &board;
    // As a phone's own keyboard, back puts it away first.
    OnBack(board, book, [](QuoteBookPanel& p) { p.ShowKeyboard(false); });
    board.SetActive(false);
}

void BuildList(ScreenObject& column, ScreenObject& templates, QuoteBookPanel& book) {
    // From under the filters to the canvas's bottom, however tall the canvas.
    ScreenObject& list = column.CreateChild("List");
    RectTransform& lt = list.Transform();
    lt.anchorMin = {0.0f, 0.0f};
    lt.anchorMax = {1.0f, 1.0f};
    lt.sizeDelta = {0.0f, -LIST_TOP};
    lt.anchoredPosition = {0.0f, -LIST_TOP * 0.5f};
    BannerInset::Shrink(list);
    // The view gives up its lower part to the search keyboard while that shows.
    ScreenObject& area = Ui::Fill(list, "View");
    area.AddComponent<ClipRect>();
    ScreenObject& content = area.CreateChild("Content");
    RectTransform& t = content.Transform();
    t.anchorMin = {0.0f, 1.0f};
    t.anchorMax = {1.0f, 1.0f};
    t.pivot = {0.5f, 1.0f};
    t.sizeDelta = {0.0f, 0.0f};
    VerticalLayout& layout = content.AddComponent<VerticalLayout>();
    layout.fitHeight = true;
    layout.spacing = 24.0f;
    layout.padding = Padding{40.0f, 40.0f, 12.0f, 80.0f};
    layout.childAlignment = Alignment::UpperCenter;
    ScrollView& scroll = area.AddComponent<ScrollView>();
    scroll.content = &content;
    scroll.cullContent = true;
    book.listArea = &area;
    book.listContent = &content;
    book.rowTemplate = &RowTemplate(templates);

    ScreenObject& empty = Ui::Box(column, "Empty", 90, 470, 900, 560);
    Ui::Icon(Ui::Box(empty, "Icon", 360, 0, 180, 180), "book", Palette::GOLD_LIGHT);
    book.emptyTitle =
        &Dialogs::Caption(empty, "Title", 0, 220, 900, 90, u"", 52.0f, FontWeight::Bold, Palette::WHITE);
    TextLabel& text = Ui::Label(Ui::Box(empty, "Text", 40, 320, 820, 220), u"", 38.0f, FontWeight::Medium,
                                Palette::WHITE.WithAlpha(0.85f));
    text.wrap = true;
    book.emptyText = &text;
    book.emptyState = &empty;
}

void BuildCard(ScreenObject& panel, QuoteBookPanel& book) {
    ScreenObject& dim = Dialogs::DimPanel(panel, "QuoteCard", 0.86f);
    ScreenObject& dialog = Dialogs::Card(dim, "Dialog", 60, 330, 960, 1220);
    ScreenObject& badge = Ui::Box(dialog, "Badge", 420, -60, 120, 120);
    Image& disc = Ui::Shape(badge, Palette::TURQUOISE, 60.0f, 10.0f);
    disc.shape = ImageShape::Ellipse;
    disc.outlineWidth = 6.0f;
    disc.outlineColor = Palette::CREAM;
    Ui::Icon(Ui::Box(badge, "Icon", 28, 28, 64, 64), "quote");
    book.cardText = &Verse(dialog, 40, 100, 880, 430, 54.0f);
    book.cardPoet = &Dialogs::Caption(dialog, "Poet", 40, 550, 880, 70, u"", 42.0f, FontWeight::SemiBold,
                                      Palette::GOLD_DEEP);
    book.cardMeta = &Dialogs::Caption(dialog, "Meta", 40, 625, 880, 56, u"", 32.0f, FontWeight::Medium,
                                      Palette::INK_SOFT);
    book.cardDate = &Dialogs::Caption(dialog, "Date", 40, 685, 880, 50, u"", 28.0f, FontWeight::Regular,
                                      Palette::INK_SOFT);
    Button& share = Ui::Pill(dialog, "ShareButton", 60, 780, 840, 112, u"اشتراک به صورت تصویر",
                             Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE, 40.0f);
    Ui::Icon(Ui::Box(share.Object(), "Icon", 730, 30, 52, 52), "share");
    OnClick(share, book, [](QuoteBookPanel& p) { p.ShareCard(); });
    Button& copy = Dialogs::GhostPill(dialog, "CopyButton", 60, 916, 840, 100, u"کپی متن");
    Ui::Icon(Ui::Box(copy.Object(), "Icon", 730, 26, 48, 48), "copy", Palette::TURQUOISE_DEEP);
    OnClick(copy, book, [](QuoteBookPanel& p) { p.CopyCard(); });
    book.cardNote = &Dialogs::Caption(dialog, "Note", 40, 1036, 880, 50, u"", 30.0f, FontWeight::SemiBold,
                                      Palette::INK_SOFT);
    TextLabel& path = Ui::Label(Ui::Box(dialog, "Path", 40, 1090, 880, 100), u"", 26.0f, FontWeight::Medium,
                                Palette::INK_SOFT);
    path.wrap = true;
    book.cardPath = &path;
    OnClick(Dialogs::CornerClose(dialog, -36, -36), book, [](QuoteBookPanel& p) { p.CloseCard(); });
    book.card = &dim;
    OnBack(dim, book, [](QuoteBookPanel& p) { p.CloseCard(); });
    // On a landscape canvas the card stands centred above the banner, scaled to fit, as the
    // scenes' other dialogs do.
    WideLayout::Band(dim, 20.0f, LANDSCAPE_CANVAS.y - AdLayer::BANNER_HEIGHT * AdLayer::UNIT - 20.0f);
}

// The shared picture: the quote on a cream card over the night sky, under the game's name.
void BuildPicture(ScreenObject& root, QuoteBookPanel& book) {
    ScreenObject& picture = root.CreateChild("SharePicture");
    // From the canvas's bottom-left corner up: taller than a landscape canvas, it is still drawn
    // whole off screen.
    RectTransform& t = picture.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.0f, 0.0f};
    t.sizeDelta = {static_cast<float>(QuoteBookPanel::PICTURE_WIDTH),
                   static_cast<float>(QuoteBookPanel::PICTURE_HEIGHT)};
    Ui::NightSky(picture, "Sky");
    Ui::Icon(Ui::Fill(picture, "Pattern"), "girih", Palette::WHITE.WithAlpha(0.5f));
    Ui::Icon(Ui::Box(picture, "Emblem", 470, 70, 140, 140), "emblem");
    Dialogs::Caption(picture, "Title", 140, 215, 800, 170, u"رمز بیت", 130.0f, FontWeight::Black,
                     Palette::GOLD);
    ScreenObject& card = Dialogs::Card(picture, "Card", 70, 420, 940, 740);
    book.pictureText = &Verse(card, 40, 60, 860, 420, 62.0f);
    book.picturePoet = &Dialogs::Caption(card, "Poet", 40, 520, 860, 84, u"", 48.0f, FontWeight::SemiBold,
                                         Palette::GOLD_DEEP);
    book.pictureMeta =
        &Dialogs::Caption(card, "Meta", 40, 615, 860, 64, u"", 34.0f, FontWeight::Medium, Palette::INK_SOFT);
    Dialogs::Caption(picture, "Tagline", 140, 1210, 800, 70, u"معمای واژه‌ها و بیت‌ها",
                     38.0f, FontWeight::Medium, Palette::WHITE.WithAlpha(0.85f));
    book.picture = &picture;
    picture.SetActive(false);
}

}  // namespace

QuoteBookPanel& QuoteBookPanel::Build(ScreenObject& root) {
    QuoteBookPanel& book = root.CreateChild("QuoteBookManager").AddComponent<QuoteBookPanel>();
    BuildPicture(root, book);
    ScreenObject& panel = Ui::NightSky(root, "QuoteBookPanel");
    ScreenObject& templates = panel.CreateChild("Templates");
    templates.SetActive(false);
    ScreenObject& column = Column(panel, "Column");
    Dialogs::Caption(column, "Title", 240, 16, 600, 104, u"دفتر بیت‌ها", 64.0f, FontWeight::Bold,
                     Palette::GOLD);
    Button& close = Ui::RoundIcon(column, "CloseButton", 952, 16, 96, "arrow-right",
                                  Palette::WHITE.WithAlpha(0.12f), Palette::WHITE);
    OnClick(close, book, [](QuoteBookPanel& p) { p.Close(); });
    book.countText = &Dialogs::Caption(column, "Count", 40, 30, 200, 72, u"", 34.0f, FontWeight::SemiBold,
                                       Palette::GOLD_LIGHT);
    BuildSearch(column, book);
    OnClick(Chip(column, "PoetFilter", 550, 262, book.poetChip), book,
            [](QuoteBookPanel& p) { p.OpenPoetFilter(); });
    OnClick(Chip(column, "KindFilter", 40, 262, book.kindChip), book,
            [](QuoteBookPanel& p) { p.OpenKindFilter(); });
    BuildList(column, templates, book);
    BuildKeyboard(column, book);
    book.filterSheet = &FilterSheet::Build(column);
    BuildCard(panel, book);
    book.panel = &panel;
    OnBack(panel, book, [](QuoteBookPanel& p) { p.Close(); });
    panel.SetActive(false);
    return book;
}

Button& QuoteBookPanel::OpenButton(ScreenObject& parent, float x, float y, QuoteBookPanel& panel) {
    Button& button = Ui::RoundIcon(parent, "QuoteBookButton", x, y, 96, "book",
                                   Palette::WHITE.WithAlpha(0.12f), Palette::GOLD_LIGHT);
    Image* disc = button.Object().GetComponent<Image>();
    disc->outlineWidth = 2.0f;
    disc->outlineColor = Palette::GOLD.WithAlpha(0.35f);
    // Held to the parent's right edge, where it sits on the portrait canvas, so a wider bar (the
    // landscape canvas) keeps it beside the corner button instead of over a centred title.
    RectTransform& t = button.Object().Transform();
    t.anchorMin = t.anchorMax = {1.0f, 1.0f};
    t.anchoredPosition = {x + 48.0f - 1080.0f, -(y + 48.0f)};
    OnClick(button, panel, [](QuoteBookPanel& p) { p.Open(); });
    return button;
}

void QuoteBookPanel::AddWinShare(ScreenObject& winCard, QuoteBookPanel& panel) {
    Button& share =
        Ui::RoundIcon(winCard, "ShareButton", 40, 40, 104, "share", Palette::TURQUOISE, Palette::WHITE);
    TextLabel& path = Ui::Label(Ui::Box(winCard, "SharePath", 60, 1158, 800, 36), u"", 24.0f,
                                FontWeight::Medium, Palette::INK_SOFT);
    path.wrap = false;
    Ref<TextLabel> pathRef(&path);
    OnClick(share, panel, [pathRef](QuoteBookPanel& p) { p.ShareLatest(pathRef.Get()); });
}

}  // namespace crostic
