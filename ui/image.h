#pragma once

#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

// A picture control. With AutoSize the control takes the picture's size whenever a picture is
// loaded (and when AutoSize is switched on), keeping its Left and Top.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);

private:
    void PictureChanged();
    TPicture picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
    bool center_ = false;
    bool proportional_ = false;
};

} // namespace ui
