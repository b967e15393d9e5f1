#pragma once

#include <limits>

namespace layout {

// The fractions below are applied to the double nearest their decimal value and summed in the
// x87 extended format; with a shorter long double the results shift by one pixel here and there.
static_assert(std::numeric_limits<long double>::digits == 64, "layout needs a 64-bit mantissa long double");

// Integer division truncating toward zero: Div(-169, 2) is -84.
constexpr int Div(int a, int b) {
    return a / b;
}

// trunc(h × f + addends...): h times the double f, then each addend in turn, all in extended
// precision, truncated toward zero only at the end. Fraction(100, 0.47) is 46, not 47.
template <class... Addends> constexpr int Fraction(int h, double f, Addends... addends) {
    long double x = static_cast<long double>(h) * static_cast<long double>(f);
    ((x += static_cast<long double>(addends)), ...);
    return static_cast<int>(x);
}

} // namespace layout
