#include "app/text_conversion.h"

#include "platform/services/number_text.h"

#include <string_view>

std::int32_t StrToInt(const std::string& text) {
    std::string_view digits(text);
    while (!digits.empty() && digits.front() == ' ') {
        digits.remove_prefix(1);
    }
    if (const auto value = platform::ParseWholeNumber(digits)) {
        return *value;
    }
    throw EConvertError("'" + text + "' is not a valid integer value");
}

std::string DeleteFirst(const std::string& text, std::size_t count) {
    return text.size() > count ? text.substr(count) : std::string();
}
