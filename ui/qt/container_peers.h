#pragma once

#include "ui/qt/control_peer.h"

#include <memory>

namespace ui_qt {

// Peers of the skinned panel, the status bar and the progress bar.
std::unique_ptr<ControlPeer> NewPanelPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewStatusBarPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewProgressBarPeer(ui::TControl& control, QWidget* parent);

} // namespace ui_qt
