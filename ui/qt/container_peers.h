#pragma once

#include "ui/qt/control_peer.h"

#include <vector>

namespace ui_qt {

// Peers of the skinned panel, the status bar and the progress bar.
std::vector<PeerKind> ContainerPeerKinds();

} // namespace ui_qt
