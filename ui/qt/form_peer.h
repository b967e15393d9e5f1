#pragma once

#include "ui/qt/control_peer.h"

#include <memory>

namespace ui_qt {

// A form as a top-level window: its widget is the client area; the window system draws the frame.
std::unique_ptr<ControlPeer> NewFormPeer(ui::TControl& control, QWidget* parent);

} // namespace ui_qt
