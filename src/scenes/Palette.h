#pragma once

#include "platform/Color.h"

namespace crostic {

// The game's colours, after Persian tilework: night-blue backdrop, cream cards, gold accents,
// turquoise actions. Every scene takes its colours from here.
struct Palette {
    static constexpr Color NIGHT_TOP = Color::Hex(0x14213D);
    static constexpr Color NIGHT_BOTTOM = Color::Hex(0x1F3A68);
    static constexpr Color NIGHT_DEEP = Color::Hex(0x0D1730);
    static constexpr Color GLASS = Color::Hex(0x060C1E, 0.30f);
    static constexpr Color GLASS_DARK = Color::Hex(0x060C1E, 0.45f);
    static constexpr Color CREAM = Color::Hex(0xFFF8EC);
    static constexpr Color CREAM_EDGE = Color::Hex(0xE3D2B0);
    // The darker cream of rows, tiles and chips laid on a cream card.
    static constexpr Color CREAM_SHADE = Color::Hex(0xF3E8D3);
    static constexpr Color CREAM_LIGHT = Color::Hex(0xFFFDF8);
    static constexpr Color GOLD = Color::Hex(0xE0B04A);
    static constexpr Color GOLD_LIGHT = Color::Hex(0xF4D27E);
    static constexpr Color GOLD_DEEP = Color::Hex(0xA87A22);
    static constexpr Color TURQUOISE = Color::Hex(0x2EC4B6);
    static constexpr Color TURQUOISE_LIGHT = Color::Hex(0x3ED3C5);
    static constexpr Color TURQUOISE_DEEP = Color::Hex(0x1A9A8E);
    static constexpr Color CORRECT = Color::Hex(0x3FAE6A);
    static constexpr Color CORRECT_DEEP = Color::Hex(0x2C8A50);
    static constexpr Color WRONG = Color::Hex(0xE5484D);
    static constexpr Color WRONG_DEEP = Color::Hex(0xB2343A);
    static constexpr Color HIGHLIGHT = Color::Hex(0xFFE066);
    static constexpr Color INK = Color::Hex(0x1B1B2F);
    static constexpr Color INK_SOFT = Color::Hex(0x1B1B2F, 0.55f);
    static constexpr Color WHITE = Color::White();
    static constexpr Color SHADOW = Color::Hex(0x040A1C, 0.40f);
    static constexpr Color KEY_NAV = Color::Hex(0xE8F7F5);
};

}  // namespace crostic
