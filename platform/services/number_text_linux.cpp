#include "platform/services/number_text.h"

#include <langinfo.h>
#include <locale.h>

namespace platform {

std::string UserDecimalSeparator() {
    // A locale object of its own: setlocale or uselocale would change what other threads see.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        return ".";
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = radix != nullptr && *radix != '\0' ? radix : ".";
    freelocale(user);
    return separator;
}

} // namespace platform
