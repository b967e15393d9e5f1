#pragma once

#include "ui/qt/control_peer.h"

#include <memory>

namespace ui {
class TBackend;
}

namespace ui_qt {

// Peers of the drawn controls: labels, shapes, images, paint boxes, bar gauges, bevels and speed
// buttons. Each returns a peer with its widget in parent.
std::unique_ptr<ControlPeer> NewLabelPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewShapePeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewImagePeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewPaintBoxPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewGaugePeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewBevelPeer(ui::TControl& control, QWidget* parent);
std::unique_ptr<ControlPeer> NewSpeedButtonPeer(ui::TControl& control, QWidget* parent);

// The text flags a label is laid out with; measuring and painting share them.
int LabelTextFlags(ui::TAlignment alignment, ui::TTextLayout layout, bool wordWrap);

} // namespace ui_qt
