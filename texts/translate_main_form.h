#pragma once

#include "forms/frm_main_design.h"

namespace texts {

// Writes the main window's texts and the text variables of one language: 0 English, 2 German,
// 3 French, 7 Korean, any other number the default block. Targets the block does not name keep
// what they hold.
void TranslateMainForm(TfrmMainDesign& form, int language);

} // namespace texts
