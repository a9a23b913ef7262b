#include "scenes/FilterSheet.h"

#include <algorithm>

#include "monetization/BannerInset.h"
#include "platform/BackKeyTaker.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"
#include "progression/AudioManager.h"
#include "scenes/Dialogs.h"
#include "scenes/Palette.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

constexpr float SHEET_WIDTH = 1080.0f;
constexpr float ROW_WIDTH = 1000.0f;
// The handle, the title and the gap above the list; the padding under it.
constexpr float HEADER = 150.0f;
constexpr float FOOTER = 40.0f;
// The sheet's corners reach below the screen's edge, so only its top is rounded.
constexpr float RADIUS = 48.0f;

const std::u16string ALL = u"همه";

ScreenObject& RowTemplate(ScreenObject& templates) {
    ScreenObject& row = Ui::Box(templates, "Option", 0, 0, ROW_WIDTH, FilterSheet::ROW_HEIGHT - 12.0f);
    Image& back = Ui::Shape(row, Palette::TURQUOISE.WithAlpha(0.0f), 30.0f);
    back.outlineWidth = 0.0f;
    row.AddComponent<Button>();
    TextLabel& caption = Ui::Label(Ui::Box(row, "Caption", 120, 0, 840, FilterSheet::ROW_HEIGHT - 12.0f), u"",
                                   40.0f, FontWeight::Medium, Palette::INK);
    caption.align = HorizontalAlign::Right;
    caption.wrap = false;
    caption.autoSize = true;
    caption.minSize = 26.0f;
    Ui::Icon(Ui::Box(row, "Check", 40, 26, 52, 52), "check", Palette::TURQUOISE_DEEP);
    return row;
}

}  // namespace

FilterSheet& FilterSheet::Build(ScreenObject& parent) {
    ScreenObject& root = Ui::Fill(parent, "FilterSheet");
    FilterSheet& filter = root.AddComponent<FilterSheet>();
    filter.root = &root;
    ScreenObject& templates = root.CreateChild("Templates");
    templates.SetActive(false);
    filter.rowTemplate = &RowTemplate(templates);

    // Beside the sheet, not under it: a tap on the sheet never reaches the backdrop's button.
    ScreenObject& backdrop = Ui::Fill(root, "Backdrop");
    // Wider than the column, which a landscape screen places off its middle.
    backdrop.Transform().sizeDelta.x = 2.0f * LANDSCAPE_CANVAS.x;
    Ui::Shape(backdrop, Palette::NIGHT_DEEP.WithAlpha(0.6f), 0.0f);
    Ref<FilterSheet> ref(&filter);
    const auto close = [ref] {
        if (FilterSheet* f = ref.Get()) {
            f->Close();
        }
    };
    backdrop.AddComponent<Button>().onClick.AddListener(close);
    BackKeyTaker::AddTo(root, close);

    ScreenObject& sheet = root.CreateChild("Sheet");
    RectTransform& t = sheet.Transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.0f};
    t.pivot = {0.5f, 0.0f};
    t.anchoredPosition = {0.0f, -RADIUS};
    t.sizeDelta = {SHEET_WIDTH, HEADER + FOOTER + RADIUS};
    BannerInset::Lift(sheet);
    Image& back = Ui::Shape(sheet, Palette::CREAM, RADIUS, 24.0f);
    back.outlineWidth = 2.0f;
    back.outlineColor = Palette::GOLD.WithAlpha(0.45f);
    filter.sheet = &sheet;
    // Everything in the sheet hangs from its top edge, however tall the list makes it.
    ScreenObject& top = sheet.CreateChild("Top");
    RectTransform& tt = top.Transform();
    tt.anchorMin = {0.0f, 1.0f};
    tt.anchorMax = {1.0f, 1.0f};
    tt.pivot = {0.5f, 1.0f};
    tt.sizeDelta = {0.0f, HEADER};
    Ui::Shape(Ui::Box(top, "Handle", 480, 20, 120, 12), Palette::INK.WithAlpha(0.2f), 6.0f);
    filter.title =
        &Dialogs::Caption(top, "Title", 140, 44, 800, 80, u"", 46.0f, FontWeight::Bold, Palette::GOLD_DEEP);

    ScreenObject& list = sheet.CreateChild("List");
    RectTransform& lt = list.Transform();
    lt.anchorMin = {0.0f, 0.0f};
    lt.anchorMax = {1.0f, 1.0f};
    lt.sizeDelta = {0.0f, -(HEADER + FOOTER + RADIUS)};
    lt.anchoredPosition = {0.0f, (FOOTER + RADIUS - HEADER) * 0.5f};
    ScreenObject& area = Ui::Fill(list, "View");
    area.AddComponent<ClipRect>();
    ScreenObject& content = area.CreateChild("Content");
    RectTransform& ct = content.Transform();
    ct.anchorMin = {0.0f, 1.0f};
    ct.anchorMax = {1.0f, 1.0f};
    ct.pivot = {0.5f, 1.0f};
    ct.sizeDelta = {0.0f, 0.0f};
    VerticalLayout& layout = content.AddComponent<VerticalLayout>();
    layout.fitHeight = true;
    layout.spacing = 12.0f;
    layout.childAlignment = Alignment::UpperCenter;
    ScrollView& scroll = area.AddComponent<ScrollView>();
    scroll.content = &content;
    filter.listArea = &area;
    filter.listContent = &content;
    root.SetActive(false);
    return filter;
}

void FilterSheet::Fill(ScreenObject& row, const std::u16string& caption, bool current) {
    if (ScreenObject* child = row.FindChild("Caption")) {
        if (TextLabel* label = child->GetComponent<TextLabel>()) {
            label->SetText(caption);
            label->weight = current ? FontWeight::Bold : FontWeight::Medium;
            label->color = current ? Palette::TURQUOISE_DEEP : Palette::INK;
        }
    }
    if (ScreenObject* check = row.FindChild("Check")) {
        check->SetActive(current);
    }
    if (Image* back = row.GetComponent<Image>()) {
        back->color = Palette::TURQUOISE.WithAlpha(current ? 0.16f : 0.0f);
    }
}

void FilterSheet::Open(const std::u16string& heading, const std::vector<std::u16string>& values, int current,
                       Choice onChoose) {
    ScreenObject* content = listContent.Get();
    ScreenObject* original = rowTemplate.Get();
    ScreenObject* s = sheet.Get();
    if (content == nullptr || original == nullptr || s == nullptr) {
        return;
    }
    choice_ = std::move(onChoose);
    count_ = static_cast<int>(std::min<size_t>(values.size(), static_cast<size_t>(INT32_MAX - 1))) + 1;
    if (TextLabel* t = title.Get()) {
        t->SetText(heading);
    }
    // Rows are kept for the next opening; those past this list are hidden.
    Runtime& runtime = Runtime::Instance();
    while (static_cast<int>(rows_.size()) < count_) {
        ScreenObject& row = runtime.Instantiate(*original, *content);
        const int index = static_cast<int>(rows_.size());
        row.SetName("Option" + std::to_string(index));
        Ref<FilterSheet> self(this);
        row.GetComponent<Button>()->onClick.AddListener([self, index] {
            if (FilterSheet* f = self.Get()) {
                f->Choose(index);
            }
        });
        rows_.push_back(&row);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (ScreenObject* row = rows_[i].Get()) {
            const bool shown = static_cast<int>(i) < count_;
            row->SetActive(shown);
            if (shown) {
                Fill(*row, i == 0 ? ALL : values[i - 1], static_cast<int>(i) == current);
            }
        }
    }
    const int visible = std::min(count_, VISIBLE_ROWS);
    s->Transform().sizeDelta.y = HEADER + FOOTER + RADIUS + static_cast<float>(visible) * ROW_HEIGHT;
    if (ScreenObject* area = listArea.Get()) {
        if (ScrollView* scroll = area->GetComponent<ScrollView>()) {
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    }
    if (ScreenObject* r = root.Get()) {
        r->SetActive(true);
    }
}

void FilterSheet::Choose(int index) {
    if (index < 0 || index >= count_ || !IsOpen()) {
        return;
    }
    Close();
    if (choice_) {
        choice_(index);
    }
}

void FilterSheet::Close() {
    if (ScreenObject* r = root.Get(); r != nullptr && r->ActiveSelf()) {
        AudioManager::PlayUiClick();
        r->SetActive(false);
    }
}

bool FilterSheet::IsOpen() const {
    const ScreenObject* r = root.Get();
    return r != nullptr && r->ActiveSelf();
}

}  // namespace crostic
