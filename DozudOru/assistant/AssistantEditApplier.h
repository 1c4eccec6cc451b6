#pragma once

#include "ZazorKit/assistant/AssistantApplyEditPlan.h"
#include "api/records/Item.h"

class AppData;

// Applies the item part of an assistant's edit plan through the application
// state, like any other edit: stored at once and queued in the outbox (or
// the guest workspace). Skipping an occurrence and attaching chat files
// need the service and are AppData::applyAssistantEdit's own steps.
namespace AssistantEditApplier {

// A plan that removes the item deletes it and does nothing else. Otherwise
// the steps it adds are checked against the item limits first (a problem
// sets the notice and nothing is applied), then the fields are patched,
// steps added and ticked off and the item completed or reopened, each on
// the item as the previous change left it. False when nothing was applied:
// the limits or the field patch were refused; refusals after the patch are
// the application state's notices and do not change the result.
bool apply(AppData& data, const Item& item, const AssistantApply::EditPlan& plan);

}  // namespace AssistantEditApplier
