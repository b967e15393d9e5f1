/*
 * Writes a number with as many decimals as the pattern has characters after its point, rounding it
 * by scaling first and putting in the user's decimal separator last.
 */
#include "app/number_format.h"

#include "platform/services/number_text.h"

#include <cmath>
#include <cstdio>

std::string FormatFloat(const std::string& pattern, long double value) {
    const std::size_t point = pattern.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    long double scaled = value;
    for (int i = 0; i < decimals; ++i) {
        scaled *= 10;
    }
    // Rounded here, so that a half goes away from zero as the pattern rounds it.
    const long double rounded = std::round(scaled);
    char text[64];
    // With "0.0", 2.25 becomes 2.3, and -0.04 rounds to -0, which the test turns into plain 0.
    std::snprintf(text, sizeof text, "%.*Lf", decimals,
                  rounded == 0 ? 0.0L : rounded / std::pow(10.0L, decimals));
    std::string result = text;
    if (decimals > 0) {
        result.replace(result.find('.'), 1, platform::UserDecimalSeparator());
    }
    return result;
}
