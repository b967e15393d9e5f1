#pragma once

#include "ui/qt/control_peer.h"

#include <memory>

namespace ui_qt {

// Peers of the controls that take input: push buttons, edits, combo boxes, radio buttons and the
// track bar. Qt's own widgets, whose user actions go to the model through ui/user_input.h and
// whose state follows the model with the widget's signals blocked, so that a change from code
// raises only the events the model raises.
std::unique_ptr<ControlPeer> NewButtonPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewEditPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewComboBoxPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewRadioButtonPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewTrackBarPeer(ui::TControl& control, QWidget* parent);

} // namespace ui_qt
