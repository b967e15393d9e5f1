#pragma once

#include "ui/graphics.h"
#include "ui/types.h"

#include <functional>
#include <vector>

namespace ui {

// One line drawn on a canvas, with the pen it was drawn with.
struct TCanvasLine {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPoint From;
    TPoint To;
    bool operator==(const TCanvasLine&) const = default;
};

// Drawing surface of a paint box. What is drawn is kept as a list of lines until the control
// repaints itself (Clear); the front end draws the list over the control's own painting.
class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }

    const std::vector<TCanvasLine>& Lines() const { return lines_; }
    void Clear();

    // Runs after a line was added or the lines were cleared.
    std::function<void()> OnChange;

private:
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
    std::vector<TCanvasLine> lines_;
};

} // namespace ui
