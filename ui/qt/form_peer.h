#pragma once

#include "ui/qt/control_peer.h"

#include <vector>

namespace ui_qt {

// A form as a top-level window: its widget is the client area; the window system draws the frame.
std::vector<PeerKind> FormPeerKinds();

} // namespace ui_qt
