#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A whole number as the toolkit's integer reads accept it: an optional sign, then decimal digits,
// or hexadecimal digits after "0x", "0X" or "$". No blanks; the value must fit a signed 32-bit
// integer after the sign is applied (so "-0x80000000" fits and "0xFFFFFFFF" does not).
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// As ParseWholeNumber, but a number past the 32-bit range, however long, gives the nearer end of
// the range instead of none.
std::optional<std::int32_t> ParseWholeNumberClamped(std::string_view text);

// A decimal number written with the given decimal separator: blanks around it, an optional sign,
// digits with at most one separator, an optional exponent. Thousands separators, a point under a
// comma locale, infinities and values beyond double range are rejected.
std::optional<double> ParseDecimalNumber(std::string_view text, std::string_view decimalSeparator);

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), read without touching
// the process's own locale; "." when that locale cannot be loaded.
std::string UserDecimalSeparator();

} // namespace platform
