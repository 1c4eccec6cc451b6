#pragma once

#include "ZazorKit/assistant/AssistantApplyEditPlan.h"
#include "api/items/SyncMutationsNewItem.h"
#include "api/records/Item.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class AppData;

// How the result cards write items: only through the application state, so
// that every new task and every edit is stored at once and queued in the
// outbox (or the guest workspace). A refusal leaves the reason in
// AppData::notice.
namespace ResultCardsItems {

// Checks the steps of each new task against the item limits, in order; the
// first problem sets the notice, taps and answers false.
bool fitsItemLimits(AppData& data, const QList<SyncMutations::NewItem>& records);
// The created item, or none when it was refused or not saved.
std::optional<Item> createDraftItem(AppData& data, const SyncMutations::NewItem& record);
// False when the item is not stored or the edit was refused. A deleting
// plan reaches here only once the user confirmed it on the card.
bool applyAssistantEdit(AppData& data, const AssistantApply::EditPlan& plan, const QString& itemId);

}  // namespace ResultCardsItems
