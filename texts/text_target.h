#pragma once

#include <string>
#include <string_view>

#include "forms/frm_main_design.h"
#include "texts/text_variables.h"

namespace texts {

// One place a language block writes: the window title, a control's caption or hint, the text of a
// status bar panel, or a text variable.
struct TextTarget {
    std::string (*Read)(TfrmMainDesign& form);
    void (*Write)(TfrmMainDesign& form, const std::string& text);
};

// The text a block has already written into another of its targets.
struct CopyOf {
    const TextTarget* Source;
};

struct TextRow {
    constexpr TextRow(const TextTarget& target, std::string_view text) : Target(&target), Text(text) {}
    constexpr TextRow(const TextTarget& target, CopyOf copy) : Target(&target), Source(copy.Source) {}

    const TextTarget* Target;
    std::string_view Text;              // written unless the row is a copy
    const TextTarget* Source = nullptr; // set for a copy
};

inline constexpr TextTarget FormCaption{
    [](TfrmMainDesign& form) { return std::string(form.Caption()); },
    [](TfrmMainDesign& form, const std::string& text) { form.SetCaption(text); }};

template <auto Control>
inline constexpr TextTarget Caption{
    [](TfrmMainDesign& form) { return std::string((form.*Control)->Caption()); },
    [](TfrmMainDesign& form, const std::string& text) { (form.*Control)->SetCaption(text); }};

template <auto Control>
inline constexpr TextTarget Hint{
    [](TfrmMainDesign& form) { return std::string((form.*Control)->Hint()); },
    [](TfrmMainDesign& form, const std::string& text) { (form.*Control)->SetHint(text); }};

template <int Panel>
inline constexpr TextTarget StatusPanelText{
    [](TfrmMainDesign& form) { return std::string(form.StatusBar1->Panels()[Panel].Text()); },
    [](TfrmMainDesign& form, const std::string& text) { form.StatusBar1->Panels()[Panel].SetText(text); }};

template <std::string* Var>
inline constexpr TextTarget Variable{[](TfrmMainDesign&) { return *Var; },
                                     [](TfrmMainDesign&, const std::string& text) { *Var = text; }};

} // namespace texts
