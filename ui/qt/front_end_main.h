#pragma once

#include <functional>

namespace ui_qt {

// Runs a program on the Qt front end: makes the Qt application object, installs the front end
// (back end of the model, sound player, look), runs program and returns what it returns. The
// program's own entry needs no Qt of its own this way.
int RunWithQtFrontEnd(int argc, char** argv, const std::function<int()>& program);

} // namespace ui_qt
