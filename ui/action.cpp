/*
 * Keeps an action and its list linked from both sides, whichever of the two is freed first.
 */
#include "ui/action.h"

#include <algorithm>

namespace ui {

TAction::TAction(TComponent* owner) : TComponent(owner) {}

TAction::~TAction() {
    SetActionList(nullptr);
}

void TAction::SetActionList(TActionList* list) {
    if (list == actionList_)
        return;
    if (actionList_ != nullptr)
        std::erase(actionList_->actions_, this);
    actionList_ = list;
    if (list != nullptr)
        list->actions_.push_back(this);
}

bool TAction::Execute() {
    if (!enabled_ || !OnExecute)
        return false;
    OnExecute(this);
    return true;
}

TActionList::~TActionList() {
    // Each pass makes the last action erase itself from this vector, so the loop shrinks it to
    // empty.
    while (!actions_.empty())
        actions_.back()->SetActionList(nullptr);
}

} // namespace ui
