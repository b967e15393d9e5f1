#pragma once

#include "ui/types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

class TControl;
class TCustomForm;
class TFont;
class TTimer;

// What changed on a control, so that a front end mirrors only that.
enum class TChange {
    Bounds, // Left, Top, Width, Height
    Visible,
    Enabled,
    Text, // Caption or Text
    Hint, // Hint, ShowHint
    Font,
    Color,  // Color, ParentColor, a shape's brush and pen, a gauge's colours
    ZOrder, // order among the parent's children
    Parent,
    Cursor,
    TextStyle, // Alignment, Layout, WordWrap, AutoSize, Transparent, ReadOnly, MaxLength, ...
    Frame,     // bevels, borders, border style and icons of a form, skin section
    Items,     // combo box items
    ItemIndex, // combo box selection
    Value,     // gauge, progress bar and track bar values and limits, a radio button's check
    Picture,   // picture of an image, glyph of a button
    Lines,     // lines drawn on a paint box's canvas (added or cleared)
    Panels,    // status bar panels
    Shape,     // shape type of a shape or a bevel
    Selection, // edit selection start and length, caret hidden
    Focus,
    WindowState,
    Repaint, // Repaint, Invalidate, Update of a control
};

// The front end's mirror of one control. The model calls Changed after every property change; the
// peer reads the control's current values then.
class TPeer {
public:
    virtual ~TPeer() = default;
    virtual void Changed(TChange what) = 0;
};

// What the model needs from the display system. One back end is current (SetBackend); the
// default is a headless one that measures text deterministically.
class TBackend {
public:
    virtual ~TBackend() = default;

    // A peer for a control; called when the control gets a parent that has a peer, or when a form
    // is shown, parents first. May return null (the control then has no mirror).
    virtual std::unique_ptr<TPeer> CreatePeer(TControl& control) = 0;

    // Waits for and handles the next user action, timer or posted call, then returns. Called by
    // the message loop and by every nested modal loop until their end condition holds.
    virtual void HandleMessage() = 0;
    // Handles what is pending without waiting.
    virtual void ProcessMessages() = 0;
    // Any thread: a call was queued for the main thread (TThread::Synchronize, a posted release).
    // The back end makes the main thread run ui::CheckSynchronize soon.
    virtual void WakeMainThread() = 0;

    // Timers: Start when a timer becomes enabled with a positive interval or its interval changes
    // while it runs (a restart), Stop when it is disabled or freed. The back end calls
    // TTimer::Fire on the main thread at each expiry.
    virtual void StartTimer(TTimer& timer) = 0;
    virtual void StopTimer(TTimer& timer) = 0;

    // A modal box with the text, the caption and one OK button; returns when the user closed it.
    virtual void ShowMessageBox(const std::string& text, const std::string& caption) = 0;
    // The application's standard error box for an exception that left an event handler.
    virtual void ShowErrorBox(const std::string& message) = 0;

    // Size of a text in the font: one line per line break, and with wrapWidth > 0 words wrapped
    // at that width (a word longer than the width stays whole). An empty text has the height of
    // one line and zero width.
    virtual TSize MeasureText(const TFont& font, const std::string& text, int wrapWidth) = 0;

    virtual TSize ScreenSize() = 0;
    // Outer bounds of a maximized form (frame included), in screen coordinates.
    virtual TRect MaximizedBounds(const TCustomForm& form) = 0;
};

TBackend& Backend();
// Makes the back end current; null restores the default headless one. Not owned.
void SetBackend(TBackend* backend);
// The headless back end, current while no other is set. Made in headless_backend.cpp, which sits
// above the forms and the application it serves.
TBackend& DefaultBackend();

} // namespace ui
