#pragma once

#include <string>
#include <vector>

namespace ui {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A named component. The owner frees what it owns, the last owned first; a component freed
// earlier leaves its owner's list by itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    // Direct owned component by name (case-insensitive for ASCII, as the toolkit); null if none.
    TComponent* FindComponent(const std::string& name) const;
    // Frees every owned component now, the last first.
    void DestroyComponents();

    // Moves the component to another owner (null: none).
    void ChangeOwner(TComponent* owner);

private:
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);
    TComponent* owner_ = nullptr;
    std::string name_;
    int tag_ = 0;
    std::vector<TComponent*> components_;
};

} // namespace ui
