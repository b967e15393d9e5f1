#pragma once

#include "ui/control.h"

namespace ui {

// A filled figure; its fill is the brush colour, its outline the pen.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);

    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);

private:
    TBrush brush_;
    TPen pen_;
    TShapeType shape_ = stRectangle;
};

} // namespace ui
