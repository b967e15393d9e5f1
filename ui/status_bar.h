#pragma once

#include "ui/control.h"

#include <memory>
#include <vector>

namespace ui {

class TsStatusBar;

class TStatusPanel {
public:
    explicit TStatusPanel(TsStatusBar& bar) : bar_(&bar) {}
    TStatusPanel(const TStatusPanel&) = delete;
    TStatusPanel& operator=(const TStatusPanel&) = delete;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

private:
    TsStatusBar* bar_;
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
};

// The panels of a status bar, index 0 at the left.
class TStatusPanels {
public:
    explicit TStatusPanels(TsStatusBar& bar) : bar_(&bar) {}
    TStatusPanels(const TStatusPanels&) = delete;
    TStatusPanels& operator=(const TStatusPanels&) = delete;

    TStatusPanel& Add();
    void Clear();
    int Count() const { return static_cast<int>(panels_.size()); }
    // Out-of-range indexes raise EInvalidOperation ("List index out of bounds").
    TStatusPanel& Items(int index);
    const TStatusPanel& Items(int index) const;
    TStatusPanel& operator[](int index) { return Items(index); }

private:
    TsStatusBar* bar_;
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

// The skinned status bar; usually docked at the bottom.
class TsStatusBar : public TWinControl {
public:
    explicit TsStatusBar(TComponent* owner);

    TStatusPanels& Panels() { return panels_; }
    const TStatusPanels& Panels() const { return panels_; }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool sizeGrip);
    // Index of the panel under an x position of the client area, or -1.
    int PanelAt(int x) const;

    void PanelsChanged();

private:
    TStatusPanels panels_;
    bool simplePanel_ = false;
    bool sizeGrip_ = true;
};

} // namespace ui
