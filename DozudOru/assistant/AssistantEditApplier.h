#pragma once

#include "ZazorKit/assistant/AssistantApplyEditPlan.h"
#include "api/records/Item.h"

#include <functional>

class AppData;

// Applies an assistant's edit plan to one item through the application
// state, like any other edit: stored at once and queued in the outbox (or
// the guest workspace). Skipping an occurrence and attaching chat files are
// the callers' own steps.
namespace AssistantEditApplier {

// Asked only for a plan that deletes the item; the delete happens only on yes.
using ConfirmDelete = std::function<bool(const Item&)>;

// False when nothing was applied: a delete not confirmed, or an edit the
// application state refused (its notice says why).
bool apply(AppData& data, const Item& item, const AssistantApply::EditPlan& plan, const ConfirmDelete& confirmDelete);

}  // namespace AssistantEditApplier
