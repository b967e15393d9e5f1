#pragma once

#include <string>
#include <vector>

namespace ui {

// The lines of a text as the toolkit draws and measures it: "\r\n", "\n\r", a lone "\r" and a
// lone "\n" are each one line break. An empty text is one empty line.
std::vector<std::string> SplitTextLines(const std::string& text);

} // namespace ui
