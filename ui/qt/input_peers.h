#pragma once

#include "ui/qt/control_peer.h"

#include <vector>

namespace ui_qt {

// Peers of the controls that take input: push buttons, edits, combo boxes, radio buttons and the
// track bar. Qt's own widgets, whose user actions go to the model through ui/user_input.h and
// whose state follows the model with the widget's signals blocked, so that a change from code
// raises only the events the model raises.
std::vector<PeerKind> InputPeerKinds();

} // namespace ui_qt
