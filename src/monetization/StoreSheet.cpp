#include "monetization/StoreSheet.h"

#include "layout/WideLayout.h"
#include "monetization/PersianNumber.h"
#include "platform/BackKeyTaker.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"

namespace crostic {

namespace {

// The store's own colours: a white sheet and its green.
constexpr Color SHEET = Color::Hex(0xFFFFFF);
constexpr Color STORE_GREEN = Color::Hex(0x20A464);
constexpr Color STORE_INK = Color::Hex(0x202124);
constexpr Color STORE_GREY = Color::Hex(0x5F6368);
constexpr Color STORE_LINE = Color::Hex(0xDADCE0);
constexpr float CARD_HEIGHT = 760.0f;

// A child laid out from the card's top edge: x and y of its top-left corner, its size.
ScreenObject& Place(ScreenObject& parent, const std::string& name, float x, float y, float w, float h) {
    ScreenObject& child = parent.CreateChild(name);
    child.Transform().PlaceFromTopLeft(x, y, w, h);
    return child;
}

TextLabel& Text(ScreenObject& object, const std::u16string& text, float size, FontWeight weight,
                Color color) {
    TextLabel& label = TextLabel::AddTo(object, text, size, weight, color);
    label.wrap = false;
    label.autoSize = true;
    return label;
}

Button& SheetButton(ScreenObject& card, const std::string& name, float x, const std::u16string& caption,
                    Color fill, Color ink, std::shared_ptr<StoreSheet::Choice> choice,
                    StoreSheet::Choice picks) {
    ScreenObject& object = Place(card, name, x, 560, 440, 130);
    Image& image = object.AddComponent<Image>();
    image.shape = ImageShape::RoundedRectangle;
    image.cornerRadius = 24.0f;
    image.color = fill;
    image.outlineWidth = 3.0f;
    image.outlineColor = fill == SHEET ? STORE_LINE : fill;
    Button& button = object.AddComponent<Button>();
    ScreenObject& label = object.CreateChild("Caption");
    label.Transform().Stretch();
    Text(label, caption, 46.0f, FontWeight::Bold, ink);
    button.onClick.AddListener([choice, picks] {
        if (*choice == StoreSheet::Choice::Waiting) {
            *choice = picks;
        }
    });
    return button;
}

}  // namespace

StoreSheet::~StoreSheet() {
    Runtime* runtime = Runtime::Current();
    if (ScreenObject* root = root_.Get(); root != nullptr && runtime != nullptr) {
        runtime->Destroy(root);
    }
}

void StoreSheet::Build() {
    ScreenObject& persistent = Runtime::Instance().PersistentRoot();
    ScreenObject& root = persistent.CreateChild("StoreSheet");
    root.Transform().Stretch();
    // The dimming layer takes every touch that misses the card, so the game cannot be played
    // under the sheet.
    Image& dim = root.AddComponent<Image>();
    dim.color = Color::Hex(0x000000, 0.55f);
    dim.raycastTarget = true;

    ScreenObject& card = root.CreateChild("Card");
    RectTransform& t = card.Transform();
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {1.0f, 0.0f};
    t.pivot = {0.5f, 0.0f};
    t.sizeDelta = {0.0f, CARD_HEIGHT};
    t.anchoredPosition = {0.0f, 0.0f};
    Image& back = card.AddComponent<Image>();
    back.shape = ImageShape::RoundedRectangle;
    back.cornerRadius = 40.0f;
    back.color = SHEET;
    back.raycastTarget = true;

    Text(Place(card, "StoreName", 60, 50, 960, 60),
         u"پرداخت درون‌برنامه‌ای · فروشگاه آزمایشی", 34.0f,
         FontWeight::Medium, STORE_GREY);
    Image& line = Place(card, "Line", 60, 135, 960, 3).AddComponent<Image>();
    line.color = STORE_LINE;
    product_ = &Text(Place(card, "Product", 60, 190, 960, 110), u"", 60.0f, FontWeight::Bold, STORE_INK);
    price_ = &Text(Place(card, "Price", 60, 320, 960, 100), u"", 56.0f, FontWeight::ExtraBold, STORE_GREEN);
    status_ = &Place(card, "Status", 60, 580, 960, 90);
    Text(*status_.Get(), u"در حال پرداخت…", 44.0f, FontWeight::Medium, STORE_GREY);
    payButton_ =
        &SheetButton(card, "PayButton", 580, u"پرداخت", STORE_GREEN, SHEET, choice_, Choice::Pay).Object();
    cancelButton_ =
        &SheetButton(card, "CancelButton", 60, u"انصراف", SHEET, STORE_GREEN, choice_, Choice::Cancel)
             .Object();
    // Back cancels, as a store's own sheet does; while the payment is taken it does nothing.
    BackKeyTaker::AddTo(root, [choice = choice_, cancel = cancelButton_] {
        if (const ScreenObject* c = cancel.Get(); c != nullptr && c->ActiveSelf()) {
            *choice = Choice::Cancel;
        }
    });
    root_ = &root;
    // On the landscape canvas the sheet keeps its portrait width, in the middle of the bottom edge.
    WideLayout::Box(card, (LANDSCAPE_CANVAS.x - PORTRAIT_CANVAS.x) * 0.5f, LANDSCAPE_CANVAS.y - CARD_HEIGHT,
                    PORTRAIT_CANVAS.x, CARD_HEIGHT);
}

void StoreSheet::Show(const std::u16string& product, int price) {
    if (!root_) {
        Build();
    }
    *choice_ = Choice::Waiting;
    product_->SetText(product);
    price_->SetText(PersianNumber(price) + u" تومان");
    payButton_->SetActive(true);
    cancelButton_->SetActive(true);
    status_->SetActive(false);
    root_->SetAsLastSibling();
    root_->SetActive(true);
}

void StoreSheet::ShowPaying() {
    if (!root_) {
        return;
    }
    payButton_->SetActive(false);
    cancelButton_->SetActive(false);
    status_->SetActive(true);
}

void StoreSheet::Hide() {
    if (ScreenObject* root = root_.Get()) {
        root->SetActive(false);
    }
}

bool StoreSheet::IsShown() const {
    const ScreenObject* root = root_.Get();
    return root != nullptr && root->ActiveSelf();
}

}  // namespace crostic
