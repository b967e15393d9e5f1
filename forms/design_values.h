#pragma once

#include "ui/controls.h"

// Small steps the window definitions repeat for every control.
namespace forms {

// A control owned by the form, named and placed on its parent.
template <class T> T* NewControl(ui::TComponent* owner, ui::TWinControl* parent, const char* name) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}

void SetDesignFont(ui::TFont& font, const char* name, int height, ui::TFontStyles style = {},
                   ui::TColor color = ui::clWindowText);

// An event runner that calls a (virtual) handler of the form, so a derived window's override runs.
template <class Form, class... Args> auto BindHandler(Form* form, void (Form::*handler)(Args...)) {
    return [form, handler](Args... args) { (form->*handler)(args...); };
}

} // namespace forms
