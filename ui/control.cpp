/*
 * Keeps the state shared by all controls and passes each change on to those who depend on it. A
 * setter stores the new value, tells the peer through Changed, and then runs a hook or informs the
 * parent when docking is affected. Fonts and colours travel down the tree to children that still
 * follow their parent. Peers are also made from the top down, so a control gets one only below a
 * parent that has one.
 */
#include "ui/control.h"

#include "ui/form.h" // the form is the other half of a control: the window that holds it

namespace ui {

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Runs on a change of the font. A change made directly on this control ends its following of
    // the parent, while one copied by ParentFontChanged does not, which fontFromParent_ tells
    // apart. The children are then offered the new font.
    font_.OnChange = [this] {
        if (!fontFromParent_)
            parentFont_ = false;
        Changed(TChange::Font);
        FontChanged();
        if (auto* self = dynamic_cast<TWinControl*>(this))
            for (TControl* c : self->ControlList())
                c->ParentFontChanged();
    };
}

TControl::~TControl() {
    // The peer goes before the control leaves its parent, so a Changed call during the removal
    // finds no mirror to notify.
    peer_.reset();
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    if (parent == nullptr) {
        Changed(TChange::Parent);
        return;
    }
    // Inserted before font and colour are taken over, because both of those methods return early
    // while parent_ is null.
    parent->InsertControl(this);
    if (parentFont_)
        ParentFontChanged();
    if (parentColor_)
        ParentColorChanged();
    // A control that already has a peer reports the move. One without gets its peer here only if
    // the new parent has one.
    if (peer_ != nullptr)
        Changed(TChange::Parent);
    else if (PeerWanted())
        CreatePeers();
    if (align_ != alNone)
        parent->ChildDockChanged(this);
}

void TControl::SetLeft(int left) {
    SetBounds(left, top_, width_, height_);
}
void TControl::SetTop(int top) {
    SetBounds(left_, top, width_, height_);
}
void TControl::SetWidth(int width) {
    SetBounds(left_, top_, width, height_);
}
void TControl::SetHeight(int height) {
    SetBounds(left_, top_, width_, height);
}

// Unlike UpdateBounds, this tells the parent of a docked control, even when the four values are
// unchanged, so that a docked control moved by hand is laid out again.
void TControl::SetBounds(int left, int top, int width, int height) {
    UpdateBounds(left, top, width, height);
    if (parent_ != nullptr && align_ != alNone)
        parent_->ChildDockChanged(this);
}

void TControl::UpdateBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // Worked out before the fields are overwritten. A pure move gives false, and OnResize then
    // stays silent.
    bool sizeChanged = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(TChange::Bounds);
    BoundsChanged(sizeChanged);
}

void TControl::SetClientWidth(int width) {
    // Adds the present difference between outer and client width. With an outer width of 200 and a
    // client width of 190, asking for 300 sets 310.
    SetWidth(width + (width_ - ClientWidth()));
}
void TControl::SetClientHeight(int height) {
    SetHeight(height + (height_ - ClientHeight()));
}

void TControl::SetVisible(bool visible) {
    if (!AssignIfChanged(visible_, visible))
        return;
    Changed(TChange::Visible);
    VisibleChanged();
    if (parent_ != nullptr && align_ != alNone)
        parent_->ChildDockChanged(this);
}

bool TControl::Showing() const {
    if (!visible_)
        return false;
    // The chain of visible parents has to end in a form, so a visible control without a parent is
    // not showing.
    return parent_ == nullptr ? dynamic_cast<const TCustomForm*>(this) != nullptr : parent_->Showing();
}

void TControl::SetEnabled(bool enabled) {
    if (AssignIfChanged(enabled_, enabled))
        Changed(TChange::Enabled);
}

void TControl::SetText(const std::string& text) {
    if (!AssignIfChanged(text_, text))
        return;
    Changed(TChange::Text);
    TextChanged();
}

void TControl::SetHint(const std::string& hint) {
    if (AssignIfChanged(hint_, hint))
        Changed(TChange::Hint);
}

bool TControl::ShowHint() const {
    // While the parent is followed, the control's own showHint_ is kept but not used. It counts
    // again when there is no parent.
    if (parentShowHint_ && parent_ != nullptr)
        return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    parentShowHint_ = false;
    Changed(TChange::Hint);
}

void TControl::SetParentShowHint(bool parentShowHint) {
    parentShowHint_ = parentShowHint;
    Changed(TChange::Hint);
}

void TControl::SetColor(TColor color) {
    // Cleared before the comparison, so setting the colour the control already has still detaches
    // it from the parent's colour.
    parentColor_ = false;
    if (color == color_)
        return;
    color_ = color;
    Changed(TChange::Color);
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* c : self->ControlList())
            c->ParentColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    if (parentColor)
        ParentColorChanged();
}

// Switching this on copies the parent's font at once. Switching it off keeps the font as it is.
void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont)
        ParentFontChanged();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    TAlign old = align_;
    align_ = align;
    if (parent_ != nullptr && (old != alNone || align != alNone))
        parent_->ChildDockChanged(this);
}

void TControl::SetCursor(TCursor cursor) {
    if (AssignIfChanged(cursor_, cursor))
        Changed(TChange::Cursor);
}

void TControl::SetSkinSection(const std::string& section) {
    if (AssignIfChanged(skinSection_, section))
        Changed(TChange::Frame);
}

void TControl::BringToFront() {
    if (parent_ == nullptr)
        return;
    // The list is the stacking order, with the frontmost control last, so this moves the control
    // to the end and SendToBack to the start.
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.push_back(this);
    Changed(TChange::ZOrder);
}

void TControl::SendToBack() {
    if (parent_ == nullptr)
        return;
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.insert(list.begin(), this);
    Changed(TChange::ZOrder);
}

void TControl::Repaint() {
    Changed(TChange::Repaint);
}
void TControl::Invalidate() {
    Repaint();
}
void TControl::Update() {}

// The search starts at the control itself, so a form returns itself. The result is null when no
// form is above.
TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c != nullptr) {
        if (auto* form = dynamic_cast<const TCustomForm*>(c))
            return const_cast<TCustomForm*>(form);
        c = c->parent_;
    }
    return nullptr;
}

TPoint TControl::ClientToAncestor(TPoint p, const TWinControl* ancestor) const {
    const TControl* c = this;
    // Climbs until the ancestor, the first form or the top. Point 3,4 in a frameless control at
    // 10,20, inside a panel at 100,50 with a frame of 2, becomes 13,24 and then 115,76. The form's
    // own position is never added.
    while (c != nullptr && c != ancestor && dynamic_cast<const TCustomForm*>(c) == nullptr) {
        TRect frame;
        if (auto* win = dynamic_cast<const TWinControl*>(c))
            frame = win->FrameInsets();
        p.X += c->left_ + frame.Left;
        p.Y += c->top_ + frame.Top;
        c = c->parent_;
    }
    return p;
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TControl::Loaded() {}

bool TControl::PeerWanted() const {
    return parent_ != nullptr && parent_->Peer() != nullptr;
}

void TControl::CreatePeers() {
    // An existing peer is kept, yet the children are still visited, so a second call fills in
    // peers missing below. If the back end gives none, the whole branch stays without.
    if (peer_ == nullptr)
        peer_ = Backend().CreatePeer(*this);
    if (peer_ == nullptr)
        return;
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* c : self->ControlList())
            c->CreatePeers();
}

void TControl::DestroyPeers() {
    // Children drop their peers first, the reverse of the order in CreatePeers.
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* c : self->ControlList())
            c->DestroyPeers();
    peer_.reset();
}

// The peer reads the control's values during this call, so setters store the new value before they
// get here.
void TControl::Changed(TChange what) {
    if (peer_ != nullptr)
        peer_->Changed(what);
}

void TControl::BoundsChanged(bool sizeChanged) {
    if (sizeChanged && OnResize && !InLoadingForm())
        OnResize(this);
}

void TControl::TextChanged() {}
void TControl::FontChanged() {}

void TControl::ParentFontChanged() {
    if (!parentFont_ || parent_ == nullptr)
        return;
    // Marks the copy as inherited for the font's OnChange handler. Without the flag, taking the
    // parent's font would clear parentFont_ and later changes of the parent would no longer
    // arrive.
    fontFromParent_ = true;
    font_.Assign(parent_->Font());
    fontFromParent_ = false;
}

void TControl::ParentColorChanged() {
    // An equal colour ends the descent here, so the children are visited only after a real change.
    if (!parentColor_ || parent_ == nullptr || parent_->Color() == color_)
        return;
    color_ = parent_->Color();
    Changed(TChange::Color);
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* c : self->ControlList())
            c->ParentColorChanged();
}

void TControl::VisibleChanged() {}

bool TControl::InLoadingForm() const {
    // The owner is asked as well as the parent chain, so a control that a loading form owns counts
    // as loading even before it has a parent.
    if (auto* form = dynamic_cast<const TCustomForm*>(Owner()); form != nullptr && form->Loading())
        return true;
    TCustomForm* form = ParentForm();
    return form != nullptr && form->Loading();
}

} // namespace ui
