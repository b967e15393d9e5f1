#include "ui/user_input.h"

#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/message_loop.h"
#include "ui/track_bar.h"

#include <functional>

namespace ui {

namespace {

// Input reaches a control that is showing and enabled (with its parents), and while a modal form
// is up only a control on that form.
bool Reachable(const TControl& control) {
    if (!control.Showing())
        return false;
    for (const TControl* c = &control; c != nullptr; c = c->Parent())
        if (!c->Enabled())
            return false;
    TCustomForm* modal = MessageLoop().ModalForm();
    return modal == nullptr || control.ParentForm() == modal;
}

bool Deliver(const TControl& control, const std::function<void()>& action) {
    if (!Reachable(control))
        return false;
    MessageLoop().RunHandler(action);
    return true;
}

// Decodes UTF-8 into UTF-16 units (characters beyond the basic plane as surrogate pairs).
std::u16string Utf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        unsigned cp = b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // Example: for the bytes E2 82 AC extra is 2, the mask 0x3F >> 2 keeps 2 from the first
        // byte, and two steps of six bits give 0x82 and then 0x20AC.
        if (extra > 0)
            cp = b & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper bits 0x3D give D83D and its lower ten bits
            // 0x200 give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

} // namespace

bool UserClick(TControl& control) {
    return UserClickAt(control, control.Width() / 2, control.Height() / 2);
}

bool UserClickAt(TControl& control, int x, int y) {
    TControl* target = &control;
    return Deliver(control, [target, x, y] {
        target->MouseDown(mbLeft, TShiftState{ssLeft}, x, y);
        target->Click();
        target->MouseUp(mbLeft, TShiftState{}, x, y);
    });
}

bool UserClickForm(TCustomForm& form, int x, int y) {
    TWinControl* container = &form;
    TPoint p{x, y};
    for (;;) {
        // ControlAtPos passes over a disabled control without a window, so the click goes to what
        // lies beneath, but it does return a disabled window.
        TControl* hit = container->ControlAtPos(p);
        if (hit == nullptr)
            break;
        // Positions are relative to the parent: a click at (50, 40) on a window at (30, 20) is
        // (20, 20) in it, and a frame of 2 makes that (18, 18) for its children.
        TPoint local{p.X - hit->Left(), p.Y - hit->Top()};
        auto* win = dynamic_cast<TWinControl*>(hit);
        if (win == nullptr)
            return UserClickAt(*hit, local.X, local.Y);
        // A disabled window takes the click and does nothing with it.
        if (!win->Enabled())
            return false;
        TRect frame = win->FrameInsets();
        container = win;
        p = {local.X - frame.Left, local.Y - frame.Top};
    }
    if (container == &form)
        return UserClickAt(form, x, y);
    return UserClickAt(*container, p.X, p.Y);
}

bool UserMouseDown(TControl& control, TMouseButton button, TShiftState shift, int x, int y) {
    return Deliver(control, [&] { control.MouseDown(button, shift, x, y); });
}

bool UserMouseUp(TControl& control, TMouseButton button, TShiftState shift, int x, int y) {
    return Deliver(control, [&] { control.MouseUp(button, shift, x, y); });
}

bool UserMouseMove(TControl& control, TShiftState shift, int x, int y) {
    return Deliver(control, [&] { control.MouseMove(shift, x, y); });
}

bool UserMouseEnter(TControl& control) {
    return Deliver(control, [&] { control.MouseEnter(); });
}

bool UserMouseLeave(TControl& control) {
    return Deliver(control, [&] { control.MouseLeave(); });
}

bool UserKeyPress(TWinControl& control, char16_t key) {
    return Deliver(control, [&] {
        // KeyPress takes the key by reference and a handler may change it; the copy keeps that
        // change inside this press.
        char16_t k = key;
        control.KeyPress(k);
    });
}

bool UserType(TWinControl& control, const std::string& text) {
    bool reached = true;
    // The call stands before && so that a refused character does not stop the later ones; an empty
    // text returns true.
    for (char16_t unit : Utf16(text))
        reached = UserKeyPress(control, unit) && reached;
    return reached;
}

bool UserPickItem(TsComboBox& combo, int index) {
    if (index < 0 || index >= combo.Items().Count())
        return false;
    return Deliver(combo, [&] {
        // Index and text are set before the events, so handlers read the new pick.
        combo.SetItemIndex(index);
        combo.SetText(combo.Items()[index]);
        combo.Click();
        combo.Select();
        combo.CloseUp();
    });
}

bool UserDropDownAndClose(TsComboBox& combo) {
    return Deliver(combo, [&] {
        combo.DropDown();
        combo.CloseUp();
    });
}

bool UserMoveTrackBar(TsTrackBar& bar, int position) {
    return Deliver(bar, [&] { bar.SetPosition(position); });
}

bool UserCloseForm(TCustomForm& form) {
    if (!form.Visible())
        return false;
    TCustomForm* modal = MessageLoop().ModalForm();
    if (modal != nullptr && modal != &form)
        return false;
    MessageLoop().RunHandler([&] { form.Close(); });
    return true;
}

bool UserResizeForm(TCustomForm& form, int width, int height) {
    const bool sizeable = form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin;
    if (!sizeable && form.WindowState() == wsNormal)
        return false;
    MessageLoop().RunHandler([&] { form.SetBounds(form.Left(), form.Top(), width, height); });
    return true;
}

} // namespace ui

namespace ui {

bool UserChangeWindowState(TCustomForm& form, TWindowState state, TRect bounds) {
    const bool maximizable = (form.BorderStyle() == bsSingle || form.BorderStyle() == bsSizeable) &&
                             form.BorderIcons().Contains(biMaximize);
    if (state == wsMaximized && !maximizable)
        return false;
    MessageLoop().RunHandler([&] { form.WindowStateChanged(state, bounds); });
    return true;
}

void UserMoveForm(TCustomForm& form, int left, int top) {
    if (form.WindowState() != wsNormal)
        return;
    MessageLoop().RunHandler([&] { form.SetBounds(left, top, form.Width(), form.Height()); });
}

} // namespace ui
