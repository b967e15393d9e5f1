#pragma once

#include "ui/picture.h"

#include <QImage>

namespace ui_qt {

// The decoded image of a model picture. keyColourTransparent: a bitmap (which has no alpha) shows
// the colour of its bottom-left pixel as transparent, as glyphs and transparent images do.
QImage DecodePicture(const ui::TPicture& picture, bool keyColourTransparent);

} // namespace ui_qt
