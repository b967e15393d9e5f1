#pragma once

#include "ui/types.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace ui_qt {

// The light brushed-metal look: fine horizontal grain on a cool light grey, raised and lowered
// edges in white and slate.
namespace skin {

inline const QColor Face{222, 225, 229};
inline const QColor Light{255, 255, 255};
inline const QColor Shadow{142, 148, 156};
inline const QColor DarkShadow{96, 102, 110};
inline const QColor Text{20, 22, 26};
inline const QColor DisabledText{140, 144, 150};
inline const QColor Accent{62, 132, 196};

// Fills with the brushed grain; tinted is the control's own colour mixed into the grain.
void FillMetal(QPainter& p, const QRect& r, const QColor& tint = Face);

// Fills r, the painter's whole device, as FillMetal(p, r, tint) would: a blit of an opaque
// pixmap in the screen's format, kept per size and tint while it is in use, in place of a
// gradient and a grain over the whole area on every paint.
void DrawKeptMetal(QPainter& p, const QRect& r, const QColor& tint = Face);

// A one-pixel-per-width edge: raised lights the top and left, lowered the bottom and right.
void DrawEdge(QPainter& p, const QRect& r, ui::TBevelCut cut, int width = 1);
// The 2-pixel tile frame of a bevel kind and the single border.
void DrawTileFrame(QPainter& p, const QRect& r, ui::TBevelCut outer);
void DrawSingleBorder(QPainter& p, const QRect& r);
// A rounded metal push face (buttons, speed buttons, the check section), pressed or not.
void DrawButtonFace(QPainter& p, const QRect& r, bool pressed, bool hover, bool enabled);
// A sunken white field (edits, combo boxes, progress bar troughs).
void DrawField(QPainter& p, const QRect& r, const QColor& fill);

} // namespace skin
} // namespace ui_qt
