/*
 * Passes limits and position through one range object and sorts the outcome into notifications: a
 * Value change for the control, OnChange when the position itself moved, and a Shape change for
 * the look settings.
 */
#include "ui/track_bar.h"

namespace ui {

TsTrackBar::TsTrackBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 45);
}

void TsTrackBar::Update(bool changed, int oldPosition) {
    if (!changed)
        return;
    Changed(TChange::Value);
    if (range_.Value() != oldPosition)
        Changed();
}

void TsTrackBar::SetMin(int value) {
    int old = Position();
    Update(range_.SetMin(value), old);
}

void TsTrackBar::SetMax(int value) {
    // Read before the range changes: at position 8, a new maximum of 5 clamps the position to 5,
    // and Update compares that with 8 to run OnChange.
    int old = Position();
    Update(range_.SetMax(value), old);
}

void TsTrackBar::SetPosition(int value) {
    int old = Position();
    Update(range_.SetValue(value), old);
}

void TsTrackBar::SetOrientation(TTrackBarOrientation orientation) {
    if (AssignIfChanged(orientation_, orientation))
        Changed(TChange::Shape);
}

void TsTrackBar::SetTickMarks(TTickMark marks) {
    if (AssignIfChanged(tickMarks_, marks))
        Changed(TChange::Shape);
}

void TsTrackBar::SetTickStyle(TTickStyle style) {
    if (AssignIfChanged(tickStyle_, style))
        Changed(TChange::Shape);
}

void TsTrackBar::SetFrequency(int frequency) {
    if (AssignIfChanged(frequency_, frequency))
        Changed(TChange::Shape);
}

void TsTrackBar::SetLineSize(int size) {
    // Stored without a Changed call, unlike the tick settings, so a new value is not announced.
    lineSize_ = size;
}

void TsTrackBar::SetPageSize(int size) {
    pageSize_ = size;
}

void TsTrackBar::Changed() {
    if (OnChange && !InLoadingForm())
        OnChange(this);
}

} // namespace ui
