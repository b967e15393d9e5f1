/*
 * Converts entered text to whole numbers and trims text from the front. Both conversions go
 * through Convert and differ only in the parser they hand it, which decides how out-of-range
 * numbers are treated.
 */
#include "app/text_conversion.h"

#include "platform/services/number_text.h"

#include <optional>
#include <string_view>

namespace {

std::int32_t Convert(const std::string& text, std::optional<std::int32_t> (*parse)(std::string_view)) {
    std::string_view digits(text);
    while (!digits.empty() && digits.front() == ' ') {
        digits.remove_prefix(1);
    }
    if (const auto value = parse(digits)) {
        return *value;
    }
    // Quotes the text as given, with the leading blanks that parsing skipped.
    throw EConvertError("'" + text + "' is not a valid integer value");
}

} // namespace

std::int32_t StrToInt(const std::string& text) {
    return Convert(text, platform::ParseWholeNumber);
}

std::int32_t StrToIntClamped(const std::string& text) {
    return Convert(text, platform::ParseWholeNumberClamped);
}

std::string DeleteFirst(const std::string& text, std::size_t count) {
    // The size test keeps substr from throwing when count is past the end.
    return text.size() > count ? text.substr(count) : std::string();
}
