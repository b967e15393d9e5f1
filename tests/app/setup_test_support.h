#pragma once

#include "ui/combo_box.h"
#include "ui/headless_backend.h"

#include <string>
#include <vector>

// Small readers the setup and number-change tests share.

inline std::vector<std::string> Items(const ui::TsComboBox& combo) {
    return combo.Items().Items();
}

// The texts of the message boxes shown so far.
inline std::vector<std::string> MessageTexts(const ui::THeadlessBackend& backend) {
    std::vector<std::string> texts;
    for (const auto& box : backend.MessageBoxes()) {
        texts.push_back(box.Text);
    }
    return texts;
}
