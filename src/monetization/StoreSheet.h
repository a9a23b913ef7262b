#pragma once

#include <memory>
#include <string>

#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class TextLabel;

// The local store's purchase sheet: its own card over the game (not the game's look: it belongs
// to the store) naming the product and its price in Toman, with Pay and Cancel. It is built under
// the runtime's persistent root, so a scene change under it does not take it away, and it dims
// and blocks the game behind it. Object names: "StoreSheet/Card/{Product,Price,PayButton,
// CancelButton,Status}".
class StoreSheet {
  public:
    enum class Choice { Waiting, Pay, Cancel };

    StoreSheet() = default;
    // The sheet goes with its store.
    ~StoreSheet();
    StoreSheet(const StoreSheet&) = delete;
    StoreSheet& operator=(const StoreSheet&) = delete;

    // Shows the sheet for a product; the choice starts as Waiting.
    void Show(const std::u16string& product, int price);
    // Pay was pressed: the buttons go and a line says the payment is being taken.
    void ShowPaying();
    void Hide();

    Choice GetChoice() const { return *choice_; }
    bool IsShown() const;

  private:
    void Build();

    Ref<ScreenObject> root_;
    Ref<TextLabel> product_;
    Ref<TextLabel> price_;
    Ref<ScreenObject> payButton_;
    Ref<ScreenObject> cancelButton_;
    Ref<ScreenObject> status_;
    std::shared_ptr<Choice> choice_ = std::make_shared<Choice>(Choice::Waiting);
};

}  // namespace crostic
