/*
 * Pairs a command, with its caption, hint, enabled flag and handler, with a list that groups such
 * commands. SetActionList links the two: through friendship it edits the list's private vector,
 * and it sets the action's back pointer. The link carries no ownership; freeing goes through the
 * TComponent owner.
 */
#pragma once

#include "ui/component.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class TActionList;

class TAction : public TComponent {
public:
    explicit TAction(TComponent* owner);
    ~TAction() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    TActionList* ActionList() const { return actionList_; }
    void SetActionList(TActionList* list);

    // Runs OnExecute when enabled; returns whether a handler ran.
    bool Execute();

    std::function<void(TObject* sender)> OnExecute;

private:
    std::string caption_;
    std::string hint_;
    bool enabled_ = true;
    TActionList* actionList_ = nullptr;
};

class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* owner) : TComponent(owner) {}
    ~TActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    // at throws std::out_of_range past the end; a negative index becomes a huge one in the cast
    // and throws too.
    TAction* Actions(int index) const { return actions_.at(static_cast<std::size_t>(index)); }

private:
    friend class TAction;
    std::vector<TAction*> actions_;
};

} // namespace ui
