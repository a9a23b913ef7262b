#include "monetization/CoinPack.h"

#include "platform/BuildSettings.h"

namespace crostic {

namespace {

struct PackTerms {
    int coins;
    int price;
    const char* source;
};

constexpr std::array<PackTerms, CoinPack::COUNT> TERMS = {{
    {150, 10000, "IAP_CoinPack1"},
    {250, 20000, "IAP_CoinPack2"},
    {500, 35000, "IAP_CoinPack3"},
    {1000, 60000, "IAP_CoinPack4"},
}};

}  // namespace

std::vector<CoinPack> CoinPack::Table() {
    std::vector<CoinPack> packs;
    for (const PackTerms& terms : TERMS) {
        packs.push_back({"", terms.coins, terms.price, terms.source});
    }
    return packs;
}

std::vector<CoinPack> CoinPack::FromSettings(const BuildSettings& settings) {
    std::vector<CoinPack> packs = Table();
    for (size_t i = 0; i < COUNT; ++i) {
        packs[i].productId = settings.GetString(PRODUCT_ID_SETTINGS[i]);
    }
    return packs;
}

}  // namespace crostic
