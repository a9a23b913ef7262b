#include "scenes/QuoteBookPanel.h"

#include <fmt/format.h>

#include "content/PuzzleRow.h"
#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "platform/SafeFileName.h"
#include "platform/ScreenObject.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "progression/AudioManager.h"
#include "progression/PersianDate.h"
#include "progression/QuoteBook.h"
#include "scenes/FilterSheet.h"
#include "scenes/PathCaption.h"
#include "scenes/PersianKeyboard.h"
#include "scenes/VerseLines.h"

namespace crostic {

namespace {

constexpr float KEYBOARD_HEIGHT = 500.0f;
constexpr size_t MAX_QUERY = 40;

const std::u16string ALL = u"همه";

std::vector<PuzzleRow> ShippedTable() {
    const TextResources* resources = Runtime::Instance().Services().resources;
    const std::optional<std::string> text = resources != nullptr ? resources->Load("Main") : std::nullopt;
    if (!text) {
        return {};
    }
    std::string error;
    std::optional<std::vector<PuzzleRow>> rows = PuzzleRow::ParseTable(*text, error);
    if (!rows) {
        Log::Warning("QuoteBookPanel: the puzzle table could not be read: {0}", error);
        return {};
    }
    return std::move(*rows);
}

// "شعر · عشق": the kind and the topic, whichever the content gives.
std::u16string Meta(const QuoteBookEntry& entry) {
    std::u16string out = entry.kind;
    if (!entry.topic.empty()) {
        out += (out.empty() ? u"" : u" · ") + entry.topic;
    }
    return out;
}

std::u16string DateOf(const QuoteBookEntry& entry) {
    return entry.solvedAt ? PersianDate::Caption(*entry.solvedAt) : std::u16string(u"تاریخ نامعلوم");
}

// The quote one hemistich a line, as a card and the clipboard show it.
std::u16string ByLines(const std::u16string& text) {
    std::u16string out;
    for (const std::u16string& part : VerseLines::Hemistichs(text)) {
        out += (out.empty() ? u"" : u"\n") + part;
    }
    return out.empty() ? text : out;
}

std::u16string InOneLine(const std::u16string& text) {
    std::u16string out;
    for (const std::u16string& part : VerseLines::Hemistichs(text)) {
        out += (out.empty() ? u"" : u" / ") + part;
    }
    return out.empty() ? text : out;
}

void EnableChip(const Ref<TextLabel>& caption, bool enabled) {
    const TextLabel* label = caption.Get();
    ScreenObject* chip = label != nullptr ? label->Object().Parent() : nullptr;
    if (Button* button = chip != nullptr ? chip->GetComponent<Button>() : nullptr) {
        button->SetInteractable(enabled);
    }
}

void SetText(const Ref<TextLabel>& label, const std::u16string& text) {
    if (TextLabel* l = label.Get()) {
        l->SetText(text);
    }
}

}  // namespace

void QuoteBookPanel::Open() {
    book_ = QuoteBook::Load(*Runtime::Instance().Services().preferences, ShippedTable());
    poets_ = QuoteSearch::Poets(book_);
    kinds_ = QuoteSearch::Kinds(book_);
    search_ = QuoteSearch{};
    poetAt_ = kindAt_ = -1;
    CloseCard();
    if (FilterSheet* sheet = filterSheet.Get()) {
        sheet->Close();
    }
    ShowKeyboard(false);
    if (ScreenObject* p = panel.Get()) {
        p->SetActive(true);
    }
    Refresh();
    if (ScreenObject* area = listArea.Get()) {
        if (ScrollView* scroll = area->GetComponent<ScrollView>()) {
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    }
    Log::Info("QuoteBookPanel: opened with {0} quotes", book_.size());
}

void QuoteBookPanel::Close() {
    AudioManager::PlayUiClick();
    CloseCard();
    if (FilterSheet* sheet = filterSheet.Get()) {
        sheet->Close();
    }
    if (ScreenObject* p = panel.Get()) {
        p->SetActive(false);
    }
}

void QuoteBookPanel::Type(char16_t letter) {
    if (search_.query.size() >= MAX_QUERY) {
        return;
    }
    if (letter == u' ' && (search_.query.empty() || search_.query.back() == u' ')) {
        return;
    }
    search_.query += letter;
    Refresh();
}

void QuoteBookPanel::Erase() {
    if (!search_.query.empty()) {
        search_.query.pop_back();
        Refresh();
    }
}

void QuoteBookPanel::ClearSearch() {
    search_.query.clear();
    Refresh();
}

void QuoteBookPanel::ShowKeyboard(bool shown) {
    if (ScreenObject* k = keyboard.Get()) {
        k->SetActive(shown);
    }
    if (ScreenObject* area = listArea.Get()) {
        RectTransform& t = area->Transform();
        t.sizeDelta.y = shown ? -KEYBOARD_HEIGHT : 0.0f;
        t.anchoredPosition.y = shown ? KEYBOARD_HEIGHT * 0.5f : 0.0f;
    }
}

void QuoteBookPanel::OpenPoetFilter() {
    if (FilterSheet* sheet = filterSheet.Get()) {
        AudioManager::PlayUiClick();
        Ref<QuoteBookPanel> self(this);
        sheet->Open(u"شاعر یا منبع", poets_, poetAt_ + 1, [self](int index) {
            if (QuoteBookPanel* p = self.Get()) {
                p->poetAt_ = index - 1;
                p->search_.poet = index > 0 ? p->poets_[static_cast<size_t>(index - 1)] : std::u16string();
                p->Refresh();
            }
        });
    }
}

void QuoteBookPanel::OpenKindFilter() {
    if (FilterSheet* sheet = filterSheet.Get()) {
        AudioManager::PlayUiClick();
        Ref<QuoteBookPanel> self(this);
        sheet->Open(u"نوع", kinds_, kindAt_ + 1, [self](int index) {
            if (QuoteBookPanel* p = self.Get()) {
                p->kindAt_ = index - 1;
                p->search_.kind = index > 0 ? p->kinds_[static_cast<size_t>(index - 1)] : std::u16string();
                p->Refresh();
            }
        });
    }
}

void QuoteBookPanel::Refresh() {
    shown_ = search_.Apply(book_);
    SetText(searchText,
            search_.query.empty() ? std::u16string(u"جستجو در بیت‌ها") : search_.query);
    if (TextLabel* label = searchText.Get()) {
        label->color.a = search_.query.empty() ? 0.5f : 1.0f;
    }
    if (ScreenObject* clear = clearButton.Get()) {
        clear->SetActive(!search_.query.empty());
    }
    SetText(poetChip, u"شاعر: " + (search_.poet.empty() ? ALL : search_.poet));
    SetText(kindChip, u"نوع: " + (search_.kind.empty() ? ALL : search_.kind));
    // A chip with nothing to choose but «همه» has no list to open.
    EnableChip(poetChip, !poets_.empty());
    EnableChip(kindChip, !kinds_.empty());
    SetText(countText, ToUtf16(std::to_string(shown_.size())) + u" بیت");
    ScreenObject* content = listContent.Get();
    ScreenObject* original = rowTemplate.Get();
    if (content == nullptr || original == nullptr) {
        return;
    }
    Runtime& runtime = Runtime::Instance();
    // Rows are kept and reused; those beyond the shown entries are hidden.
    while (rows_.size() < shown_.size()) {
        ScreenObject& row = runtime.Instantiate(*original, *content);
        row.SetName("Row" + std::to_string(rows_.size()));
        const int index = static_cast<int>(rows_.size());
        Ref<QuoteBookPanel> self(this);
        row.GetComponent<Button>()->onClick.AddListener([self, index] {
            if (QuoteBookPanel* p = self.Get()) {
                p->OpenRow(index);
            }
        });
        rows_.push_back(&row);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (ScreenObject* row = rows_[i].Get()) {
            row->SetActive(i < shown_.size());
            if (i < shown_.size()) {
                FillRow(*row, shown_[i]);
            }
        }
    }
    if (ScreenObject* empty = emptyState.Get()) {
        empty->SetActive(shown_.empty());
        const bool nothingSolved = book_.empty();
        SetText(emptyTitle, nothingSolved ? u"دفترت هنوز خالی است" : u"بیتی پیدا نشد");
        SetText(emptyText,
                nothingSolved
                    ? u"هر معمایی که حل کنی، بیتش اینجا می‌ماند تا "
                      u"دوباره "
                      u"بخوانی "
                      u"و "
                      u"با "
                      u"دوستانت شریک شوی."
                    : u"جستجو یا صافی را عوض کن تا بیت‌های دیگر را "
                      u"ببینی.");
    }
}

void QuoteBookPanel::FillRow(ScreenObject& row, const QuoteBookEntry& entry) {
    auto set = [&row](const char* name, const std::u16string& text) {
        if (ScreenObject* child = row.FindChild(name)) {
            if (TextLabel* label = child->GetComponent<TextLabel>()) {
                label->SetText(text);
            }
        }
    };
    set("Text", InOneLine(entry.text));
    set("Poet", entry.poetOrSource);
    set("Meta", Meta(entry));
    set("Date", DateOf(entry));
}

void QuoteBookPanel::OpenRow(int index) {
    if (index < 0 || index >= static_cast<int>(shown_.size())) {
        return;
    }
    AudioManager::PlayUiClick();
    cardIndex_ = index;
    const QuoteBookEntry& entry = shown_[static_cast<size_t>(index)];
    SetText(cardText, entry.text);
    SetText(cardPoet, entry.poetOrSource);
    SetText(cardMeta, Meta(entry));
    SetText(cardDate, DateOf(entry));
    SetText(cardNote, u"");
    SetText(cardPath, u"");
    if (ScreenObject* c = card.Get()) {
        c->SetActive(true);
    }
}

void QuoteBookPanel::CloseCard() {
    cardIndex_ = -1;
    if (ScreenObject* c = card.Get()) {
        c->SetActive(false);
    }
}

void QuoteBookPanel::CopyCard() {
    if (cardIndex_ < 0 || cardIndex_ >= static_cast<int>(shown_.size())) {
        return;
    }
    AudioManager::PlayUiClick();
    const QuoteBookEntry& entry = shown_[static_cast<size_t>(cardIndex_)];
    std::u16string text = ByLines(entry.text);
    if (!entry.poetOrSource.empty()) {
        text += u"\n— " + entry.poetOrSource;
    }
    const bool copied = Runtime::Instance().Services().clipboard->SetText(text);
    SetText(cardNote, copied ? u"متن کپی شد." : u"کپی نشد؛ دوباره امتحان کن.");
    Log::Info("QuoteBookPanel: {0} the text of level {1}", copied ? "copied" : "could not copy", entry.level);
}

void QuoteBookPanel::ShareCard() {
    if (cardIndex_ >= 0 && cardIndex_ < static_cast<int>(shown_.size())) {
        StartShare(shown_[static_cast<size_t>(cardIndex_)], cardNote.Get(), cardPath.Get());
    }
}

void QuoteBookPanel::ShareLatest(TextLabel* path) {
    const std::vector<QuoteBookEntry> book =
        QuoteBook::Load(*Runtime::Instance().Services().preferences, ShippedTable());
    if (!book.empty()) {
        StartShare(book.front(), nullptr, path);
    }
}

void QuoteBookPanel::StartShare(const QuoteBookEntry& entry, TextLabel* note, TextLabel* path) {
    ScreenObject* layout = picture.Get();
    if (layout == nullptr || shareFrames_ >= 0) {
        return;
    }
    AudioManager::PlayUiClick();
    sharing_ = entry;
    shareNote_ = note;
    sharePath_ = path;
    SetText(shareNote_, u"در حال ساختن تصویر…");
    SetText(sharePath_, u"");
    SetText(pictureText, entry.text);
    SetText(picturePoet, entry.poetOrSource);
    SetText(pictureMeta, Meta(entry));
    // Under the scene's backdrop while it is drawn off screen.
    layout->SetAsFirstSibling();
    layout->SetActive(true);
    shareFrames_ = 1;
}

void QuoteBookPanel::FinishShare() {
    ScreenObject* layout = picture.Get();
    if (layout == nullptr) {
        return;
    }
    const DrawList list = DrawList::Build({layout});
    const std::u16string name = SafeFileName::From(
        u"رمز بیت " + ToUtf16(std::to_string(sharing_.level)) + u" " + sharing_.poetOrSource, u"رمز-بیت");
    const PictureShare::Result result = Runtime::Instance().Services().pictures->Share(
        list, layout->WorldRect(), PICTURE_WIDTH, PICTURE_HEIGHT, ToUtf8(name));
    layout->SetActive(false);
    if (result.shared) {
        Log::Info("QuoteBookPanel: the picture of level {0} went to {1}", sharing_.level, result.where);
    } else {
        Log::Warning("QuoteBookPanel: the picture of level {0} could not be shared: {1}", sharing_.level,
                     result.error);
    }
    // Where the picture went is a sentence of its own; a failure is told where the note is.
    SetText(shareNote_, result.shared ? u"" : u"تصویر ساخته نشد.");
    if (TextLabel* path = sharePath_.Get()) {
        if (result.shared) {
            PathCaption::Show(*path, result.where);
        } else {
            path->SetText(shareNote_ ? u"" : u"تصویر ساخته نشد.");
        }
    }
}

void QuoteBookPanel::PressKey(const std::string& name) {
    // Only what a tap could do: the key must be shown and not under anything.
    Runtime& runtime = Runtime::Instance();
    for (const Ref<Button>& key : keys) {
        Button* button = key.Get();
        if (button == nullptr || button->Object().Name() != name) {
            continue;
        }
        ScreenObject& object = button->Object();
        if (!object.ActiveInHierarchy()) {
            return;
        }
        ScreenObject* hit = runtime.Events().HitTest(object.WorldRect().Center(),
                                                     {&runtime.SceneRoot(), &runtime.PersistentRoot()});
        if (hit == &object || (hit != nullptr && hit->IsDescendantOf(&object))) {
            button->Click();
        }
        return;
    }
}

void QuoteBookPanel::Update() {
    if (shareFrames_ > 0) {
        --shareFrames_;
    } else if (shareFrames_ == 0) {
        shareFrames_ = -1;
        FinishShare();
    } else if (TextLabel* path = sharePath_.Get(); path != nullptr && !path->Object().ActiveInHierarchy()) {
        // Where a picture went stays with the panel that showed it, not its next showing.
        SetText(shareNote_, u"");
        path->SetText(u"");
        shareNote_ = nullptr;
        sharePath_ = nullptr;
    }
    const ScreenObject* p = panel.Get();
    const ScreenObject* k = keyboard.Get();
    if (p == nullptr || !p->ActiveInHierarchy()) {
        return;
    }
    Input& input = Runtime::Instance().GetInput();
    if (k == nullptr || !k->ActiveInHierarchy()) {
        return;
    }
    for (char16_t typed : input.TypedText()) {
        if (typed == u' ') {
            PressKey(SPACE_KEY);
        } else if (const char16_t letter = PersianKeyboard::LetterForTyped(typed)) {
            PressKey(ToUtf8(std::u16string(1, letter)));
        }
    }
    if (input.GetKeyDown(Key::Backspace)) {
        PressKey(ERASE_KEY);
    }
}

}  // namespace crostic
