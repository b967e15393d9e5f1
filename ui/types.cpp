#include "ui/types.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace ui {

namespace {

// System colour index -> value of the light scheme the front ends draw with.
constexpr std::array<std::pair<int, TColor>, 7> SystemColors{{
    {5, 0xFFFFFF},  // window
    {8, 0x000000},  // window text
    {13, 0xFF9933}, // highlight
    {15, 0xF0F0F0}, // button face
    {16, 0xA0A0A0}, // button shadow
    {18, 0x000000}, // button text
    {20, 0xFFFFFF}, // button highlight
}};

} // namespace

TColor ColorToRGB(TColor color) {
    auto value = static_cast<std::uint32_t>(color);
    if ((value & 0xFF000000u) != 0xFF000000u)
        return color;
    int index = static_cast<int>(value & 0xFFu);
    for (const auto& [i, rgb] : SystemColors)
        if (i == index)
            return rgb;
    return 0;
}

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    long long product = static_cast<long long>(a) * b;
    long long divisor = c;
    bool negative = (product < 0) != (divisor < 0);
    long long p = std::llabs(product);
    long long d = std::llabs(divisor);
    long long q = (p + d / 2) / d;
    return static_cast<int>(negative ? -q : q);
}

} // namespace ui
