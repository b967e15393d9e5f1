/*
 * Keeps a picture with its display flags and reports changes to them. The picture's OnChange leads
 * to PictureChanged, which announces the new picture and then, under AutoSize, resizes the control
 * to fit. SetAutoSize applies the same resize when the flag goes on.
 */
#include "ui/image.h"

namespace ui {

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
    Changed(TChange::Picture);
    // An empty picture leaves the bounds alone, so clearing it does not collapse the control.
    if (autoSize_ && !picture_.Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::SetAutoSize(bool autoSize) {
    if (!AssignIfChanged(autoSize_, autoSize))
        return;
    Changed(TChange::TextStyle);
    if (autoSize_ && !picture_.Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::SetStretch(bool stretch) {
    if (AssignIfChanged(stretch_, stretch))
        Changed(TChange::Picture);
}

void TImage::SetTransparent(bool transparent) {
    if (AssignIfChanged(transparent_, transparent))
        Changed(TChange::Picture);
}

void TImage::SetCenter(bool center) {
    if (AssignIfChanged(center_, center))
        Changed(TChange::Picture);
}

void TImage::SetProportional(bool proportional) {
    if (AssignIfChanged(proportional_, proportional))
        Changed(TChange::Picture);
}

} // namespace ui
