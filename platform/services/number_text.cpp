/*
 * Turns text into numbers without consulting the process's locale. Both whole-number parsers share
 * one routine that strips sign and base prefix, converts an unsigned 64-bit magnitude and only
 * then applies the sign and the 32-bit range; they differ in what an out-of-range number gives.
 * The decimal parser checks the grammar itself while copying the text into a form with a point,
 * which from_chars then converts. Malformed input gives nullopt, never a partial result.
 */
#include "platform/services/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
    std::size_t n = 0;
    while (from + n < text.size() && IsDigit(text[from + n])) {
        ++n;
    }
    return n;
}

// ParseWholeNumber; with clamp, a number past the range gives the range's nearer end.
std::optional<std::int32_t> ParseWhole(std::string_view text, bool clamp) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    }
    // from_chars takes no sign and no prefix of its own here, so the whole rest must be digits.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // On overflow from_chars still moves end past all the digits, so trailing junk is refused even
    // when clamping: twenty nines followed by "x" gives nullopt, not the limit.
    if (end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        return std::nullopt;
    }
    // The negative side reaches one further: 2147483648 is allowed after "-", but only 2147483647
    // without it.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (error == std::errc::result_out_of_range || magnitude > limit) {
        if (!clamp) {
            return std::nullopt;
        }
        magnitude = limit;
    }
    // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    return ParseWhole(text, false);
}

std::optional<std::int32_t> ParseWholeNumberClamped(std::string_view text) {
    return ParseWhole(text, true);
}

std::optional<double> ParseDecimalNumber(std::string_view text, std::string_view decimalSeparator) {
    text = TrimBlanks(text);
    if (decimalSeparator.empty()) {
        decimalSeparator = ".";
    }
    // Rewritten in the C form ("-12.5e3") once the grammar is checked, then converted.
    std::string plain;
    // Index of the next unread character; each part moves it on, and it must end at the end of the
    // text. With "," as separator, "-12,5e3" becomes "-12.5e3" and gives -12500.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-') {
            plain += '-';
        }
        ++at;
    }
    const std::size_t whole = CountDigits(text, at);
    plain.append(text.substr(at, whole));
    at += whole;
    std::size_t fraction = 0;
    if (text.substr(at).starts_with(decimalSeparator)) {
        at += decimalSeparator.size();
        fraction = CountDigits(text, at);
        plain += '.';
        plain.append(text.substr(at, fraction));
        at += fraction;
    }
    // Digits on one side of the separator are enough: "5." and ".5" pass, a lone "." does not.
    if (whole + fraction == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        plain += 'e';
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            plain += text[at];
            ++at;
        }
        const std::size_t exponent = CountDigits(text, at);
        if (exponent == 0) {
            return std::nullopt;
        }
        plain.append(text.substr(at, exponent));
        at += exponent;
    }
    // Under a comma separator "1.5" stops at the point and is refused here, rather than read as 1.
    if (at != text.size()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace platform
