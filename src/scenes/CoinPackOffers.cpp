#include "scenes/CoinPackOffers.h"

#include <string>

#include "monetization/CoinPack.h"
#include "monetization/IAPStore.h"
#include "monetization/PersianNumber.h"
#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "scenes/Dialogs.h"
#include "scenes/LockedLook.h"
#include "scenes/Palette.h"
#include "scenes/ShopBalance.h"
#include "scenes/Spinner.h"
#include "scenes/Ui.h"

namespace crostic {

namespace {

constexpr float ROW_WIDTH = 780.0f;

Button& PackRow(ScreenObject& packs, size_t index, const CoinPack& pack) {
    ScreenObject& row = Ui::Box(packs, "Pack" + std::to_string(index + 1), 0,
                                index * (CoinPackOffers::ROW_HEIGHT + CoinPackOffers::ROW_GAP), ROW_WIDTH,
                                CoinPackOffers::ROW_HEIGHT);
    Ui::Shape(row, Palette::CREAM_SHADE, 32.0f).raycastTarget = false;
    // A pile that grows with the pack: one coin more per pack.
    for (size_t c = 0; c <= index; ++c) {
        Ui::Icon(Ui::Box(row, "Coin" + std::to_string(c), 672.0f - 22.0f * c, 30.0f - 6.0f * (c % 2), 72, 72),
                 "coin");
    }
    TextLabel& coins =
        Dialogs::Caption(row, "Coins", 290, 0, 300, CoinPackOffers::ROW_HEIGHT,
                         PersianNumber(pack.coins) + u" سکه", 50.0f, FontWeight::ExtraBold, Palette::INK);
    coins.align = HorizontalAlign::Right;
    Button& buy = Ui::Pill(row, "Buy", 18, 16, 290, 100, PersianNumber(pack.price) + u" تومان",
                           Palette::TURQUOISE_LIGHT, Palette::TURQUOISE, Palette::WHITE, 38.0f);
    row.AddComponent<AlphaGroup>();
    row.AddComponent<LockedLook>().control = &buy;
    return buy;
}

}  // namespace

IAPStore& CoinPackOffers::Build(ScreenObject& card, ScreenObject& managers) {
    IAPStore& shop = managers.CreateChild("IAPStore").AddComponent<IAPStore>();
    ScreenObject& balance = Ui::Box(card, "Balance", 40, 40, 230, 84);
    Ui::Shape(balance, Palette::CREAM_SHADE, 42.0f).raycastTarget = false;
    Ui::Icon(Ui::Box(balance, "CoinIcon", 156, 12, 60, 60), "coin");
    TextLabel& amount =
        Dialogs::Caption(balance, "Amount", 16, 0, 132, 84, u"0", 44.0f, FontWeight::ExtraBold, Palette::INK);
    amount.wrap = false;
    amount.autoSize = true;
    balance.AddComponent<ShopBalance>().amountText = &amount;
    ScreenObject& packs = Ui::Box(card, "Packs", 60, TOP, ROW_WIDTH, BOTTOM - TOP);
    const std::vector<CoinPack> table = CoinPack::Table();
    for (size_t i = 0; i < table.size(); ++i) {
        Button& buy = PackRow(packs, i, table[i]);
        Ref<IAPStore> store(&shop);
        buy.onClick.AddListener([store, i] {
            if (IAPStore* s = store.Get()) {
                s->BuyProduct(static_cast<int>(i));
            }
        });
        shop.packButtons.push_back(&buy);
    }
    const float below = OFFER_TOP + OFFER_HEIGHT + 12.0f - TOP;
    ScreenObject& spinner =
        Ui::Box(packs, "Spinner", ROW_WIDTH * 0.5f - 40.0f, below, MESSAGE_HEIGHT, MESSAGE_HEIGHT);
    Ui::Icon(spinner, "spinner", Palette::TURQUOISE);
    spinner.AddComponent<Spinner>();
    TextLabel& message = Dialogs::Caption(packs, "Message", 0, below, ROW_WIDTH, MESSAGE_HEIGHT, u"", 38.0f,
                                          FontWeight::SemiBold, Palette::TURQUOISE_DEEP);
    TextLabel& unavailable =
        Dialogs::Caption(packs, "Unavailable", 0, below, ROW_WIDTH, MESSAGE_HEIGHT,
                         u"فروشگاه فعلاً در دسترس نیست.", 38.0f, FontWeight::SemiBold, Palette::WRONG_DEEP);
    shop.spinner = &spinner;
    shop.messageText = &message;
    shop.unavailableNote = &unavailable.Object();
    return shop;
}

}  // namespace crostic
