#pragma once

#include "ui/control.h"

namespace ui {

// The skinned bevel: a box, a frame or one line along an edge.
class TsBevel : public TGraphicControl {
public:
    explicit TsBevel(TComponent* owner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace ui
