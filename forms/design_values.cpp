/*
 * Sets a font's name, height, style and colour in one call for the window definitions.
 */
#include "forms/design_values.h"

namespace forms {

void SetDesignFont(ui::TFont& font, const char* name, int height, ui::TFontStyles style, ui::TColor color) {
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    font.SetColor(color);
}

} // namespace forms
