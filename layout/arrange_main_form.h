#pragma once

#include "forms/frm_main_design.h"

namespace layout {

// Set by the main window's FormResize while the window is maximized; ArrangeMainForm only reads it.
extern bool IsMaximized;

// Places the controls of the main window's working areas for the window's current outer size,
// the controls' current sizes, the language number and IsMaximized. Runs the search-choice and
// manual-connection stacks, then the block of the language (0, 1, 2, 3 and 7 have one), then
// narrows lbAddr2 back to 121. Empties the text of lbAddress2; callers set it again afterwards.
void ArrangeMainForm(TfrmMainDesign& form, int language);

} // namespace layout
