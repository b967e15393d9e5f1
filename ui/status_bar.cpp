/*
 * Holds the panels of a status bar and finds the one under an x position. Panels and their list
 * keep a pointer to the bar, and their changes go through its PanelsChanged, which reports them as
 * one kind of change.
 */
#include "ui/status_bar.h"

#include "ui/exception.h"

namespace ui {

void TStatusPanel::SetText(const std::string& text) {
    if (AssignIfChanged(text_, text))
        bar_->PanelsChanged();
}

void TStatusPanel::SetWidth(int width) {
    if (AssignIfChanged(width_, width))
        bar_->PanelsChanged();
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
    if (AssignIfChanged(alignment_, alignment))
        bar_->PanelsChanged();
}

TStatusPanel& TStatusPanels::Add() {
    // Each panel has its own allocation, so the returned reference survives later additions and
    // ends with Clear.
    panels_.push_back(std::make_unique<TStatusPanel>(*bar_));
    bar_->PanelsChanged();
    return *panels_.back();
}

void TStatusPanels::Clear() {
    panels_.clear();
    bar_->PanelsChanged();
}

TStatusPanel& TStatusPanels::Items(int index) {
    if (index < 0 || index >= Count())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    return *panels_[static_cast<std::size_t>(index)];
}

const TStatusPanel& TStatusPanels::Items(int index) const {
    // The cast is harmless because the other overload only reads the list.
    return const_cast<TStatusPanels*>(this)->Items(index);
}

TsStatusBar::TsStatusBar(TComponent* owner) : TWinControl(owner), panels_(*this) {
    SetBounds(0, 0, 200, 19);
    SetTabStop(false);
}

void TsStatusBar::SetSimplePanel(bool simple) {
    if (AssignIfChanged(simplePanel_, simple))
        PanelsChanged();
}

void TsStatusBar::SetSizeGrip(bool sizeGrip) {
    if (AssignIfChanged(sizeGrip_, sizeGrip))
        Changed(TChange::Frame);
}

// With two panels of width 50, x = 49 gives 0, x = 50 gives 1 and x = 300 still gives 1; a
// negative x or an empty list gives -1.
int TsStatusBar::PanelAt(int x) const {
    int left = 0;
    for (int i = 0; i < panels_.Count(); ++i) {
        int right = left + panels_.Items(i).Width();
        // The last panel reaches to the right end.
        if (x >= left && (x < right || i == panels_.Count() - 1))
            return i;
        left = right;
    }
    return -1;
}

void TsStatusBar::PanelsChanged() {
    Changed(TChange::Panels);
}

} // namespace ui
