/*
 * Holds the attributes of fonts, brushes and pens and tells a subscriber when they change. Setters
 * and assignments compare first and then call Changed, which runs OnChange if it is set, so
 * writing an equal value stays silent. Assignment copies the attributes but leaves the target's
 * own OnChange in place, so an owner keeps its subscription when its font, brush or pen is
 * overwritten.
 */
#include "ui/graphics.h"

namespace ui {

// Copies silently; the copy constructor uses it directly, while Assign adds the notification.
void TFont::CopyFrom(const TFont& other) {
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
}

TFont& TFont::operator=(const TFont& other) {
    Assign(other);
    return *this;
}

void TFont::Assign(const TFont& other) {
    if (&other == this || other == *this)
        return;
    // All four attributes are in place before the single notification, so the handler does not see
    // a half-copied font.
    CopyFrom(other);
    Changed();
}

bool TFont::operator==(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ &&
           color_ == other.color_;
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

void TFont::SetName(const std::string& name) {
    if (AssignIfChanged(name_, name))
        Changed();
}

void TFont::SetHeight(int height) {
    if (AssignIfChanged(height_, height))
        Changed();
}

int TFont::Size() const {
    return -MulDiv(height_, 72, PixelsPerInch);
}

void TFont::SetSize(int size) {
    // Negative, so that the height means character height: 8 points give -MulDiv(8, 96, 72) = -11,
    // and Size turns -11 back into 8.
    SetHeight(-MulDiv(size, PixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles style) {
    if (AssignIfChanged(style_, style))
        Changed();
}

void TFont::SetColor(TColor color) {
    if (AssignIfChanged(color_, color))
        Changed();
}

TBrush& TBrush::operator=(const TBrush& other) {
    if (&other != this && (other.color_ != color_ || other.style_ != style_)) {
        color_ = other.color_;
        style_ = other.style_;
        Changed();
    }
    return *this;
}

void TBrush::Changed() {
    if (OnChange)
        OnChange();
}

void TBrush::SetColor(TColor color) {
    if (AssignIfChanged(color_, color))
        Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (AssignIfChanged(style_, style))
        Changed();
}

TPen& TPen::operator=(const TPen& other) {
    if (&other != this && (other.color_ != color_ || other.width_ != width_ || other.style_ != style_)) {
        color_ = other.color_;
        width_ = other.width_;
        style_ = other.style_;
        Changed();
    }
    return *this;
}

void TPen::Changed() {
    if (OnChange)
        OnChange();
}

void TPen::SetColor(TColor color) {
    if (AssignIfChanged(color_, color))
        Changed();
}

void TPen::SetWidth(int width) {
    if (AssignIfChanged(width_, width))
        Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (AssignIfChanged(style_, style))
        Changed();
}

} // namespace ui
