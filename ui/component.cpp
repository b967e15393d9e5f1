/*
 * Maintains the ownership tree, changing an owner's list and the component's back pointer
 * together. Construction links a component to its owner; destruction frees the children first and
 * then unlinks the component itself. Names are not checked for duplicates, and a search returns
 * the first match in list order.
 */
#include "ui/component.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower needs a value in the unsigned char range, so a negative char is cast
               // first.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

TComponent::TComponent(TComponent* owner) {
    if (owner != nullptr)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
    name_ = name;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (SameName(c->name_, name))
            return c;
    return nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // Unlinked before the delete, so the child's destructor finds no owner to report to. The
        // list is read afresh on each pass because a destructor may free siblings.
        TComponent* c = components_.back();
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::ChangeOwner(TComponent* owner) {
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
    if (owner != nullptr)
        owner->InsertComponent(this);
}

void TComponent::InsertComponent(TComponent* c) {
    components_.push_back(c);
    c->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end())
        components_.erase(it);
    c->owner_ = nullptr;
}

} // namespace ui
