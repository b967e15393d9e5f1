#pragma once

#include "ui/backend.h"
#include "ui/component.h"
#include "ui/graphics.h"
#include "ui/types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class TWinControl;
class TCustomForm;

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
// The key is one UTF-16 unit, as the toolkit's Char; a handler sets it to 0 to swallow it.
using TKeyPressEvent = std::function<void(TObject* sender, char16_t& key)>;

// Base of every visible control. Left and Top are relative to the client area of the parent.
// Every property change is passed to the control's peer (TChange) so a front end can mirror it.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    // Appends the control above its siblings; a font or colour that follows the parent is taken.
    void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // A docked control is put back in its dock at once by its parent (the docked side wins).
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    // Client size: the bounds less the control's own frame (border, bevel kind; a form's frame).
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a visible form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    // Caption and Text are one property under two names, as in the toolkit.
    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& caption) { SetText(caption); }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // Effective: the own flag, or the parent's while ParentShowHint is set.
    bool ShowHint() const;
    void SetShowHint(bool show);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    // Changing the font clears ParentFont; while ParentFont is set the control follows its parent.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // Skin section of a skinned control; empty means the section of its kind.
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& section);

    // Stacking among the parent's children of the same sort (drawn or windowed).
    void BringToFront();
    void SendToBack();
    // Windowed controls lie above drawn ones and take the focus.
    virtual bool IsWindowed() const { return false; }

    virtual void Repaint();
    void Invalidate();
    void Update();
    void Refresh() { Repaint(); }

    // The form the control sits on (itself for a form), or null.
    TCustomForm* ParentForm() const;
    // Position in the client area of an ancestor (null: the form's client area).
    TPoint ClientToAncestor(TPoint p, const TWinControl* ancestor = nullptr) const;

    TPeer* Peer() const { return peer_.get(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    // Event runners; user input (ui/user_input.h) and code that clicks a control call them.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();

    // Runs once after the window definition that holds the control is complete.
    virtual void Loaded();

    // Creates the peer of this control and its children if the parent has one (or this is a
    // shown form); front ends and forms call it.
    void CreatePeers();
    void DestroyPeers();

    // Tells the peer what changed.
    void Changed(TChange what);

protected:
    // Hooks for the kinds: after the bounds, the text or the font changed.
    virtual void BoundsChanged(bool sizeChanged);
    virtual void TextChanged();
    virtual void FontChanged();
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    virtual void VisibleChanged();
    // Sets the bounds without asking the parent to re-dock (used while docking).
    void UpdateBounds(int left, int top, int width, int height);
    bool PeerWanted() const;
    // The form that owns or holds the control is still being built.
    bool InLoadingForm() const;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    bool fontFromParent_ = false;
    TAlign align_ = alNone;
    TCursor cursor_ = crDefault;
    std::string skinSection_;
    std::unique_ptr<TPeer> peer_;
};

// A control drawn on its parent's surface (labels, shapes, images, paint boxes, gauges, bevels,
// speed buttons).
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
};

// A control with a window of its own: it holds children, docks them, takes the focus and keys.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }
    int ClientWidth() const override;
    int ClientHeight() const override;

    // Children in stacking order, lowest first (drawn and windowed mixed, as created or moved).
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
    const std::vector<TControl*>& ControlList() const { return controls_; }
    // Children ordered as they lie, lowest first: drawn ones, then windowed ones.
    std::vector<TControl*> PaintOrder() const;
    // Topmost visible child at a point of the client area (drawn ones only if enabled), or null.
    TControl* ControlAtPos(TPoint p) const;

    // Places the docked children: top, bottom, left, right, then client; hidden ones take no room.
    void Realign();
    // Non-client frame (border, bevel kind) as insets on each side, in the TRect fields.
    virtual TRect FrameInsets() const { return {}; }
    // Room inside the client area that docked children leave free (bevels, border width).
    virtual TRect ContentInsets() const { return {}; }
    // The rectangle docked children share, in client coordinates.
    TRect AlignRect() const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    bool Focused() const;
    bool CanFocus() const;
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot.
    virtual void SetFocus();

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    virtual void KeyPress(char16_t& key);

    void Loaded() override;
    // Also repaints the drawn children (a paint box loses its lines), not the windowed ones.
    void Repaint() override;

protected:
    void BoundsChanged(bool sizeChanged) override;
    // The frame or the content insets changed: mirror and re-dock.
    void FrameChanged();
    // Docking moved or resized at least one child.
    virtual void ChildrenDocked() {}

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ChildDockChanged(TControl* control);
    void DoRealign(TControl* trigger);
    std::vector<TControl*> controls_;
    bool aligning_ = false;
    bool tabStop_ = true;
};

} // namespace ui
