#pragma once

#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

// The skinned push button. A click sets the form's ModalResult to the button's ModalResult when
// that is not mrNone, after OnClick.
class TsButton : public TWinControl {
public:
    explicit TsButton(TComponent* owner);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value);

    void Click() override;

private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

// Push button with a glyph. Setting a Kind other than bkCustom gives the toolkit's caption and
// ModalResult of that kind (KindCaption, KindModalResult); a caption set afterwards stays.
class TBitBtn : public TsButton {
public:
    explicit TBitBtn(TComponent* owner);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    TPicture& Glyph() { return glyph_; }
    const TPicture& Glyph() const { return glyph_; }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);

    static TModalResult KindModalResult(TBitBtnKind kind);
    static std::string KindCaption(TBitBtnKind kind);

private:
    TBitBtnKind kind_ = bkCustom;
    TPicture glyph_;
    TButtonLayout layout_ = blGlyphLeft;
};

// The skinned speed button, a drawn control with a glyph and an optional caption.
class TsSpeedButton : public TGraphicControl {
public:
    explicit TsSpeedButton(TComponent* owner);

    TPicture& Glyph() { return glyph_; }
    const TPicture& Glyph() const { return glyph_; }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool Down() const { return down_; }
    void SetDown(bool down);

private:
    TPicture glyph_;
    TButtonLayout layout_ = blGlyphLeft;
    bool flat_ = false;
    bool down_ = false;
};

} // namespace ui
