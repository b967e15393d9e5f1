#include "layout/layout_arithmetic.h"

#include <gtest/gtest.h>

namespace {

using layout::Div;
using layout::Fraction;

TEST(LayoutArithmeticTest, DivTruncatesTowardZero) {
    EXPECT_EQ(Div(7, 2), 3);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(-169, 2), -84);
    EXPECT_EQ(Div(-1, 2), 0);
}

// Products whose decimal value is whole come out one lower, since the doubles of these fractions
// lie just below their decimal values; sums stay in extended precision until the end.
TEST(LayoutArithmeticTest, FractionsOfASizeTruncateOnceInExtendedPrecision) {
    struct Case {
        int Size;
        double Part;
        double Addend;
        int Expected;
    };
    const Case cases[] = {
        {100, 0.47, 0.0, 46},  {100, 0.31, 0.0, 30},   {100, 0.95, 0.0, 94},   {125, 0.312, 1.0, 39},
        {454, 0.066, 0.0, 29}, {454, 0.31, 0.0, 140},  {454, 0.312, 1.0, 142}, {454, 0.47, 0.0, 213},
        {141, 0.6, 7.0, 91},   {566, 0.8, -61.0, 391}, {742, 0.25, 0.0, 185},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fraction(c.Size, c.Part, c.Addend), c.Expected)
            << c.Size << " x " << c.Part << " + " << c.Addend;
    }
}

TEST(LayoutArithmeticTest, AddendsFollowTheProductInOrderAndTheResultTruncatesTowardZero) {
    // 566 × 0.8 - 81 + 20 as one extended-precision sum
    EXPECT_EQ(Fraction(566, 0.8, -81, 20.0), 391);
    // a negative sum truncates toward zero, not down
    EXPECT_EQ(Fraction(10, 0.05, -1), 0);
    EXPECT_EQ(Fraction(100, 0.47, -50), -3);
}

} // namespace
