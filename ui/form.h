#pragma once

#include "ui/control.h"

#include <functional>
#include <memory>
#include <utility>

namespace ui {

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

// A top-level window. Width and Height are the outer size: the client size plus the frame
// (FrameSize, 16 across and 39 down unless set). A form is in its loading state from construction
// until AfterConstruction: meanwhile labels do not measure and docked children are not placed;
// AfterConstruction then runs Loaded on every owned component and on the form, and OnCreate.
// Create forms with TApplication::CreateForm or NewForm, which call it.
class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    bool Loading() const { return loading_; }
    // Ends the loading state and runs OnCreate; an exception from OnCreate goes to the standard
    // error box and the form lives on. Runs once.
    void AfterConstruction();

    int ClientWidth() const override;
    int ClientHeight() const override;
    TSize FrameSize() const { return frame_; }
    void SetFrameSize(TSize frame);
    // Left, top, right, bottom of the frame: half the width across on each side and at the
    // bottom, the rest at the top (title bar).
    TRect FrameInsets() const override;

    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    // Maximizing takes the back end's maximized bounds at once (OnResize runs inside the call);
    // wsNormal restores the bounds from before. A change of state runs OnResize once, also when
    // the size stays.
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    // The window system changed the state and the outer bounds itself (a front end reports it).
    void WindowStateChanged(TWindowState state, TRect bounds);

    // Shows the form, placed by Position the first time it is shown; that first show runs OnShow
    // and then, for a single or sizeable border whose docked children moved since OnCreate began
    // and the last OnResize, OnResize.
    void SetVisible(bool visible) override;
    // Runs a nested loop until ModalResult is set (or the application terminates, which gives
    // mrCancel); timers, user input and queued Synchronize calls run meanwhile. Raises
    // EInvalidOperation "Cannot make a visible window modal" for a shown form.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);
    // A modal form gets ModalResult mrCancel. Otherwise OnCloseQuery, then OnClose with caHide
    // (the main form: terminates the application unless the action is caNone; caFree: Release).
    void Close();
    // Frees the form from the message loop, after the running handler and any modal loop of the
    // form have returned.
    void Release();

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // Takes the focus from control (and from its children); removing: the control is going away.
    void DefocusControl(TWinControl* control, bool removing);

    void Repaint() override;
    // Runs OnPaint; the front end calls it when it paints the form.
    virtual void Paint();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void BoundsChanged(bool sizeChanged) override;
    void ChildrenDocked() override;

private:
    void CloseModal();
    void PlaceOnFirstShow();
    // OnResize for a change of state that left the size as it was (before).
    void ResizedToState(TSize before);
    bool loading_ = true;
    bool created_ = false;
    bool everShown_ = false;
    // Docking moved a child since OnCreate began and OnResize has not run since.
    bool dockedSinceResize_ = false;
    bool modal_ = false;
    bool releasing_ = false;
    TSize frame_{16, 39};
    TPosition position_ = poDesigned;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TWindowState windowState_ = wsNormal;
    TRect normalBounds_;
    TModalResult modalResult_ = mrNone;
    TWinControl* activeControl_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// Creates a form of class T with the owner and runs its AfterConstruction.
template <class T, class... Args> T* NewForm(TComponent* owner, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    form->AfterConstruction();
    return form;
}

} // namespace ui
