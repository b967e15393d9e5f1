/*
 * Keeps an ordered list of strings and calls OnChange once the list is already in its new state.
 * Text and SetText convert between the list and one string with line breaks.
 */
#include "ui/strings.h"

#include "ui/exception.h"

#include <algorithm>

namespace ui {

TStrings::TStrings(std::initializer_list<std::string> items) : items_(items) {}

TStrings& TStrings::operator=(const TStrings& other) {
    // Copies the items alone; each list keeps its own OnChange.
    Assign(other);
    return *this;
}

void TStrings::Check(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Changed() {
    if (OnChange)
        OnChange();
}

int TStrings::Add(const std::string& s) {
    items_.push_back(s);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& s) {
    // An index equal to Count is allowed here, unlike in Check, and appends.
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, s);
    Changed();
}

void TStrings::Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    // Clearing an empty list sends no notification.
    if (items_.empty())
        return;
    items_.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& s) const {
    auto it = std::find(items_.begin(), items_.end(), s);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

const std::string& TStrings::Strings(int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)];
}

void TStrings::SetStrings(int index, const std::string& s) {
    Check(index);
    items_[static_cast<std::size_t>(index)] = s;
    Changed();
}

void TStrings::Assign(const TStrings& other) {
    if (&other == this)
        return;
    items_ = other.items_;
    Changed();
}

std::string TStrings::Text() const {
    std::string text;
    for (const auto& s : items_)
        text += s + "\r\n";
    return text;
}

// Accepts CR LF, a lone CR or a lone LF as a break: "a\r\n\r\nb" gives "a", "" and "b". OnChange
// runs once at the end, even when the items come out the same.
void TStrings::SetText(const std::string& text) {
    items_.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            items_.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty item.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += ch;
        }
    }
    // Text after the last break becomes an item, while a closing break adds none, so "a\r\n" gives
    // one item and the output of Text reads back without an extra one.
    if (!line.empty())
        items_.push_back(line);
    Changed();
}

} // namespace ui
