#pragma once

#include "ui/types.h"

#include <functional>
#include <string>

namespace ui {

// Font as the toolkit stores it: a negative Height is the character height in pixels, a positive
// one the cell height (character height plus internal leading). Size and Height convert at 96 dpi.
class TFont {
public:
    static constexpr int PixelsPerInch = 96;

    TFont() = default;
    TFont(const TFont& other) { CopyFrom(other); }
    TFont& operator=(const TFont& other);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Height() const { return height_; }
    void SetHeight(int height);
    // Size in points: -MulDiv(Height, 72, 96), so a positive Height gives a negative Size.
    int Size() const;
    void SetSize(int size);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void Assign(const TFont& other);
    bool operator==(const TFont& other) const;

    // Runs after every change; the owning control re-measures and mirrors through it.
    std::function<void()> OnChange;

private:
    void CopyFrom(const TFont& other);
    void Changed();
    std::string name_ = "Tahoma";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
};

class TBrush {
public:
    TBrush() = default;
    TBrush(const TBrush& other) : color_(other.color_), style_(other.style_) {}
    TBrush& operator=(const TBrush& other);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    std::function<void()> OnChange;

private:
    void Changed();
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TPen {
public:
    TPen() = default;
    TPen(const TPen& other) : color_(other.color_), width_(other.width_), style_(other.style_) {}
    TPen& operator=(const TPen& other);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);

    std::function<void()> OnChange;

private:
    void Changed();
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

} // namespace ui
