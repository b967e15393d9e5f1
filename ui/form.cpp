#include "ui/form.h"

#include "ui/exception.h"
#include "ui/message_loop.h"
#include "ui/thread.h"

namespace ui {

namespace {

// Walks up the parents from inner, so a control also contains itself, and a null inner gives
// false.
bool Contains(const TControl* outer, const TControl* inner) {
    for (const TControl* c = inner; c != nullptr; c = c->Parent())
        if (c == outer)
            return true;
    return false;
}

} // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    // Controls start out visible, but a form must start hidden; the base version skips this
    // class's show and hide handling.
    TControl::SetVisible(false);
    // The default client area is 320 by 240, so with the 16 by 39 frame the outer size is 336 by
    // 279.
    SetBounds(0, 0, 320 + frame_.Width, 240 + frame_.Height);
}

TCustomForm::~TCustomForm() {
    *alive_ = false;
    MessageLoop().FormDestroyed(this);
    DestroyPeers();
}

void TCustomForm::AfterConstruction() {
    if (created_)
        return;
    created_ = true;
    loading_ = false;
    // Owned components first, in creation order, then the form (its docked children).
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i)))
            c->Loaded();
    Loaded();
    dockedSinceResize_ = false;
    if (OnCreate)
        MessageLoop().RunHandler([this] { OnCreate(this); });
}

int TCustomForm::ClientWidth() const {
    return std::max(0, Width() - frame_.Width);
}
int TCustomForm::ClientHeight() const {
    return std::max(0, Height() - frame_.Height);
}

void TCustomForm::SetFrameSize(TSize frame) {
    if (AssignIfChanged(frame_, frame))
        FrameChanged();
}

TRect TCustomForm::FrameInsets() const {
    // A 16 by 39 frame gives 8 left, 31 top, 8 right and 8 bottom. For an odd width the right side
    // takes the extra pixel.
    int side = frame_.Width / 2;
    return {side, frame_.Height - side, frame_.Width - side, side};
}

void TCustomForm::SetPosition(TPosition position) {
    position_ = position;
}

void TCustomForm::SetBorderStyle(TBorderStyle style) {
    if (AssignIfChanged(borderStyle_, style))
        Changed(TChange::Frame);
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (AssignIfChanged(borderIcons_, icons))
        Changed(TChange::Frame);
}

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == windowState_)
        return;
    TWindowState old = windowState_;
    const TSize before{Width(), Height()};
    if (old == wsNormal)
        normalBounds_ = BoundsRect();
    windowState_ = state;
    Changed(TChange::WindowState);
    if (state == wsMaximized) {
        TRect r = Backend().MaximizedBounds(*this);
        SetBounds(r.Left, r.Top, r.Width(), r.Height());
    } else if (state == wsNormal && old == wsMaximized) {
        SetBounds(normalBounds_.Left, normalBounds_.Top, normalBounds_.Width(), normalBounds_.Height());
    }
    ResizedToState(before);
}

void TCustomForm::WindowStateChanged(TWindowState state, TRect bounds) {
    const bool changed = state != windowState_;
    const TSize before{Width(), Height()};
    if (changed) {
        if (windowState_ == wsNormal)
            normalBounds_ = BoundsRect();
        windowState_ = state;
        Changed(TChange::WindowState);
    }
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    if (changed)
        ResizedToState(before);
}

void TCustomForm::ResizedToState(TSize before) {
    // The window system reports a new state as a resize even when the size stays: a window
    // manager may send the restored size first, while the window still says maximized, and the
    // handler must read the state the window ends in.
    if (before == TSize{Width(), Height()} && OnResize && !Loading()) {
        dockedSinceResize_ = false;
        OnResize(this);
    }
}

void TCustomForm::PlaceOnFirstShow() {
    TCustomForm* centre = nullptr;
    if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
        centre =
            position_ == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : MessageLoop().MainForm();
        if (centre == this)
            centre = nullptr;
    }
    if (centre != nullptr) {
        SetBounds(centre->Left() + (centre->Width() - Width()) / 2,
                  centre->Top() + (centre->Height() - Height()) / 2, Width(), Height());
    } else if (position_ == poScreenCenter || position_ == poDesktopCenter || position_ == poMainFormCenter ||
               position_ == poOwnerFormCenter) {
        TSize screen = Backend().ScreenSize();
        SetBounds((screen.Width - Width()) / 2, (screen.Height - Height()) / 2, Width(), Height());
    }
}

void TCustomForm::SetVisible(bool visible) {
    if (visible == Visible())
        return;
    const bool firstShow = visible && !everShown_;
    if (firstShow) {
        everShown_ = true;
        PlaceOnFirstShow();
    }
    TControl::SetVisible(visible);
    if (visible) {
        CreatePeers();
        if (OnShow)
            OnShow(this);
        // The window system lays out a new window with a single or sizeable border as it first
        // shows it when docking has moved its panels since OnCreate began: OnResize then lays out
        // what OnCreate and OnShow docked. A window whose docking stayed as it was keeps the places
        // its handlers gave; a dialog border gets none.
        if (firstShow && dockedSinceResize_ && (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) &&
            OnResize) {
            dockedSinceResize_ = false;
            OnResize(this);
        }
    } else if (OnHide) {
        OnHide(this);
    }
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");
    modalResult_ = mrNone;
    modal_ = true;
    MessageLoop().PushModal(this);
    auto unwind = [this] {
        MessageLoop().PopModal(this);
        modal_ = false;
        Hide();
    };
    try {
        Show();
        for (;;) {
            // An end asked for before the form showed waits for nothing more.
            if (!MessageLoop().Terminated())
                MessageLoop().HandleMessage();
            if (MessageLoop().Terminated())
                modalResult_ = mrCancel;
            else if (modalResult_ != mrNone)
                CloseModal();
            if (modalResult_ != mrNone)
                break;
        }
    } catch (...) {
        unwind();
        throw;
    }
    unwind();
    return modalResult_;
}

void TCustomForm::CloseModal() {
    // Starting from caNone lets a refused OnCloseQuery and an OnClose that picks caNone end the
    // same way, with the result reset.
    TCloseAction action = caNone;
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (canClose) {
        action = caHide;
        if (OnClose)
            OnClose(this, action);
    }
    if (action == caNone)
        modalResult_ = mrNone;
    else if (action == caFree)
        Release();
}

void TCustomForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
}

void TCustomForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (MessageLoop().MainForm() == this)
        MessageLoop().Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release() {
    if (releasing_)
        return;
    releasing_ = true;
    // Freed from the message loop, so the handler and the modal loop that closed it unwind first.
    PostToMainThread([this, alive = alive_] {
        // The owner may have deleted the form by now; the captured copy of alive_ outlives it, so
        // the flag can be read before touching this.
        if (*alive)
            delete this;
    });
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_)
        return;
    TWinControl* old = activeControl_;
    // Switched before the events, so OnExit already finds the new control in ActiveControl.
    activeControl_ = control;
    if (old != nullptr) {
        old->Changed(TChange::Focus);
        if (old->OnExit)
            old->OnExit(old);
    }
    if (control != nullptr) {
        control->Changed(TChange::Focus);
        if (control->OnEnter)
            control->OnEnter(control);
    }
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    if (activeControl_ == nullptr || !Contains(control, activeControl_))
        return;
    // A control being removed gets no OnExit; the pointer is just dropped so it can't outlast the
    // control. This also covers a removed parent of the active control.
    if (removing)
        activeControl_ = nullptr;
    else
        SetActiveControl(nullptr);
}

void TCustomForm::Repaint() {
    TWinControl::Repaint();
    Paint();
}

void TCustomForm::Paint() {
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::BoundsChanged(bool sizeChanged) {
    TWinControl::BoundsChanged(sizeChanged);
    if (sizeChanged && OnResize && !Loading())
        dockedSinceResize_ = false;
}

void TCustomForm::ChildrenDocked() {
    dockedSinceResize_ = true;
}

} // namespace ui
