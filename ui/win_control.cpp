#include "ui/control.h"

#include "ui/exception.h"
#include "ui/form.h" // the form is the other half of a control: the window that holds it

#include <algorithm>
#include <array>

namespace ui {

namespace {

// The toolkit's order of a docked control among those of its side: a control that lies further
// toward the side comes first, ties keep the list order (the control being moved first).
bool DocksBefore(const TControl* a, const TControl* b, TAlign align) {
    switch (align) {
    case alTop:
        // With < a control that ties goes behind those already placed; the >= for bottom and right
        // puts it ahead of them.
        return a->Top() < b->Top();
    case alBottom:
        return a->Top() + a->Height() >= b->Top() + b->Height();
    case alLeft:
        return a->Left() < b->Left();
    case alRight:
        return a->Left() + a->Width() >= b->Left() + b->Width();
    default:
        return false;
    }
}

} // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Focus is taken away while the children still exist; a form that is itself being destroyed is
    // left out.
    if (TCustomForm* form = ParentForm(); form != nullptr && form != this)
        form->DefocusControl(this, true);
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        controls_.pop_back();
        // The child is unlinked before deletion, so its destructor finds no parent to reach back
        // to. A parent thus deletes the children in its list whatever their owner.
        c->parent_ = nullptr;
        delete c;
    }
}

int TWinControl::ClientWidth() const {
    TRect f = FrameInsets();
    return std::max(0, Width() - f.Left - f.Right);
}

int TWinControl::ClientHeight() const {
    TRect f = FrameInsets();
    return std::max(0, Height() - f.Top - f.Bottom);
}

std::vector<TControl*> TWinControl::PaintOrder() const {
    std::vector<TControl*> order;
    for (TControl* c : controls_)
        if (!c->IsWindowed())
            order.push_back(c);
    for (TControl* c : controls_)
        if (c->IsWindowed())
            order.push_back(c);
    return order;
}

TControl* TWinControl::ControlAtPos(TPoint p) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->IsWindowed() && (*it)->Visible() && (*it)->BoundsRect().Contains(p))
            return *it;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (!(*it)->IsWindowed() && (*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().Contains(p))
            return *it;
    return nullptr;
}

TRect TWinControl::AlignRect() const {
    TRect inset = ContentInsets();
    return {inset.Left, inset.Top, ClientWidth() - inset.Right, ClientHeight() - inset.Bottom};
}

void TWinControl::Realign() {
    DoRealign(nullptr);
}

void TWinControl::ChildDockChanged(TControl* control) {
    if (!aligning_)
        DoRealign(control);
}

void TWinControl::DoRealign(TControl* trigger) {
    if (aligning_ || InLoadingForm())
        return;
    aligning_ = true;
    bool moved = false;
    TRect r = AlignRect();
    static constexpr std::array<TAlign, 5> Order{alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign align : Order) {
        std::vector<TControl*> list;
        if (trigger != nullptr && trigger->Align() == align && trigger->Visible() &&
            trigger->Parent() == this)
            list.push_back(trigger);
        for (TControl* c : controls_) {
            if (c == trigger || c->Align() != align || !c->Visible())
                continue;
            auto at = list.begin();
            while (at != list.end() && !DocksBefore(c, *at, align))
                ++at;
            list.insert(at, c);
        }
        for (TControl* c : list) {
            const TRect before = c->BoundsRect();
            switch (align) {
            case alTop:
                c->UpdateBounds(r.Left, r.Top, r.Width(), c->Height());
                r.Top += c->Height();
                break;
            case alBottom:
                c->UpdateBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case alLeft:
                c->UpdateBounds(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                c->UpdateBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            default:
                c->UpdateBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
            moved = moved || c->BoundsRect() != before;
        }
    }
    aligning_ = false;
    if (moved)
        ChildrenDocked();
}

void TWinControl::SetTabStop(bool tabStop) {
    if (AssignIfChanged(tabStop_, tabStop))
        Changed(TChange::TextStyle);
}

bool TWinControl::Focused() const {
    TCustomForm* form = ParentForm();
    return form != nullptr && form != this && form->ActiveControl() == this;
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = ParentForm();
    if (form == nullptr)
        return false;
    // The walk ends at the form: its Enabled is asked below, its Visible is not.
    for (const TControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return form->Enabled();
}

void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    if (form == nullptr || !CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (form != this)
        form->SetActiveControl(this);
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::Loaded() {
    Realign();
}

void TWinControl::Repaint() {
    TControl::Repaint();
    for (TControl* c : controls_)
        if (!c->IsWindowed())
            c->Repaint();
}

void TWinControl::BoundsChanged(bool sizeChanged) {
    // Docked children are placed before OnResize runs, so a handler reads their new places.
    if (sizeChanged)
        Realign();
    TControl::BoundsChanged(sizeChanged);
}

void TWinControl::FrameChanged() {
    Changed(TChange::Frame);
    Realign();
}

void TWinControl::InsertControl(TControl* control) {
    // Appended last, so it becomes topmost among its kind; no docking pass is started here.
    controls_.push_back(control);
    control->parent_ = this;
}

void TWinControl::RemoveControl(TControl* control) {
    // Focus is released while the control is still linked to this parent.
    if (TCustomForm* form = ParentForm(); form != nullptr) {
        if (auto* win = dynamic_cast<TWinControl*>(control))
            form->DefocusControl(win, true);
    }
    std::erase(controls_, control);
    control->parent_ = nullptr;
    // The control is already out of the list, so the pass lets its former neighbours close the
    // gap.
    if (control->Align() != alNone && control->Visible())
        Realign();
}

} // namespace ui
