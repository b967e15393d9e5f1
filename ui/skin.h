#pragma once

#include "ui/component.h"

#include <string>

namespace ui {

// The skin manager of the skinned pack: one built-in skin for the whole application.
class TsSkinManager : public TComponent {
public:
    explicit TsSkinManager(TComponent* owner) : TComponent(owner) {}
    const std::string& SkinName() const { return skinName_; }
    void SetSkinName(const std::string& name) { skinName_ = name; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

private:
    std::string skinName_;
    bool active_ = true;
};

// Skins the frame and title of the form that owns it.
class TsSkinProvider : public TComponent {
public:
    explicit TsSkinProvider(TComponent* owner) : TComponent(owner) {}
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& section) { skinSection_ = section; }

private:
    std::string skinSection_ = "FORM";
};

} // namespace ui
