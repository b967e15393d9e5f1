#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

// An ordered list of UTF-8 strings (the toolkit's string list). OnChange runs after every change;
// the control that owns the list uses it to mirror the items.
class TStrings {
public:
    TStrings() = default;
    TStrings(std::initializer_list<std::string> items);
    TStrings(const TStrings& other) : items_(other.items_) {}
    TStrings& operator=(const TStrings& other);

    int Add(const std::string& s);
    void Insert(int index, const std::string& s);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    int IndexOf(const std::string& s) const;
    // Out-of-range indexes raise EStringListError, as the toolkit's "List index out of bounds".
    const std::string& Strings(int index) const;
    void SetStrings(int index, const std::string& s);
    const std::string& operator[](int index) const { return Strings(index); }
    void Assign(const TStrings& other);
    // The items joined by CR LF, each line terminated, as the toolkit's Text.
    std::string Text() const;
    void SetText(const std::string& text);
    const std::vector<std::string>& Items() const { return items_; }

    std::function<void()> OnChange;

private:
    void Check(int index) const;
    void Changed();
    std::vector<std::string> items_;
};

using TStringList = TStrings;

} // namespace ui
