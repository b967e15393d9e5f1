#pragma once

#include "ui/qt/control_peer.h"

#include <vector>

namespace ui_qt {

// Peers of the drawn controls: labels, shapes, images, paint boxes, bar gauges, bevels and speed
// buttons, each painted from the model.
std::vector<PeerKind> DrawnPeerKinds();

// The text flags a label is laid out with; measuring and painting share them.
int LabelTextFlags(ui::TAlignment alignment, ui::TTextLayout layout, bool wordWrap);

} // namespace ui_qt
