#include "ui/text_lines.h"

namespace ui {

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '\r' && ch != '\n') {
            lines.back() += ch;
            continue;
        }
        // A CR and an LF next to each other, in either order, make one break.
        const char partner = ch == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == partner)
            ++i;
        lines.emplace_back();
    }
    return lines;
}

} // namespace ui
