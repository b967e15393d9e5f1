#pragma once

#include "ui/types.h"

#include <string>

namespace ui {

class TControl;
class TCustomForm;
class TWinControl;
class TsComboBox;
class TsEdit;
class TsTrackBar;

// A user's actions turned into the model's events with the toolkit's rules. Each one reaches the
// control only when it is showing and enabled and, while a modal form is up, lies on that form;
// each returns whether it reached it. What a handler throws goes to the standard error box.

// Left button pressed and released over the control at (x, y) of its client area (default: the
// centre): OnMouseDown, then OnClick, then OnMouseUp.
bool UserClick(TControl& control);
bool UserClickAt(TControl& control, int x, int y);
// A click at (x, y) of a form's client area, given to the topmost control there.
bool UserClickForm(TCustomForm& form, int x, int y);
bool UserMouseDown(TControl& control, TMouseButton button, TShiftState shift, int x, int y);
bool UserMouseUp(TControl& control, TMouseButton button, TShiftState shift, int x, int y);
bool UserMouseMove(TControl& control, TShiftState shift, int x, int y);
bool UserMouseEnter(TControl& control);
bool UserMouseLeave(TControl& control);
// One typed character: OnKeyPress, then the control's own handling of the key that remains.
bool UserKeyPress(TWinControl& control, char16_t key);
// Each character of a UTF-8 text as one key press.
bool UserType(TWinControl& control, const std::string& text);
// A pick in the drop-down list: ItemIndex and Text, OnClick, OnSelect (or OnChange when OnSelect
// is unset), then OnCloseUp; a pick of the selected item fires the same.
bool UserPickItem(TsComboBox& combo, int index);
// The drop-down list opened and closed without a pick: OnDropDown, OnCloseUp.
bool UserDropDownAndClose(TsComboBox& combo);
// The thumb dragged or stepped to a position (clamped); OnChange runs when it moved.
bool UserMoveTrackBar(TsTrackBar& bar, int position);
// The close box of the title bar.
bool UserCloseForm(TCustomForm& form);
// The window system changed the form's outer size, or its state and outer bounds (front ends
// call them); OnResize runs when the size or the state changed. A form in its normal state keeps
// its size unless its border is sizeable: the resize is refused (false) and the front end puts the
// size back. A maximized form takes whatever size the window system gives it. Only a single or
// sizeable border with the maximize icon takes a maximize; another form refuses it (false) and
// the front end puts its state and size back.
bool UserResizeForm(TCustomForm& form, int width, int height);
bool UserChangeWindowState(TCustomForm& form, TWindowState state, TRect bounds);
// The window system moved the form in its normal state to an outer top left of its own.
void UserMoveForm(TCustomForm& form, int left, int top);

} // namespace ui
