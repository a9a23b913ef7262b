#pragma once

#include <array>
#include <string>
#include <vector>

namespace crostic {

class BuildSettings;

// One of the four coin packs of the shop: the store's product identifier (a setting of the
// build), the coins it credits, its price in Toman and the source name the analytics use.
struct CoinPack {
    std::string productId;
    int coins = 0;
    int price = 0;
    std::string source;

    static constexpr size_t COUNT = 4;
    // Setting keys of the product identifiers, in pack order.
    static constexpr std::array<const char*, COUNT> PRODUCT_ID_SETTINGS = {
        "productIdCoinPack1", "productIdCoinPack2", "productIdCoinPack3", "productIdCoinPack4"};

    // The four packs in order, without their identifiers.
    static std::vector<CoinPack> Table();
    // The four packs in order, their identifiers read from the settings.
    static std::vector<CoinPack> FromSettings(const BuildSettings& settings);
};

}  // namespace crostic
