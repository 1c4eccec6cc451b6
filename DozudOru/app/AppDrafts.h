#pragma once

#include "api/items/SyncMutationsNewItem.h"
#include "api/records/Item.h"

#include <optional>

class AppData;

// Whole new items made from a create record (steps, people, notes, time
// slots included), recorded through the application state like any other
// edit: stored at once, in the outbox for an account or in the guest
// workspace, then synced in the background.
namespace AppDrafts {

// Goes through AppData::createDraftItem, the one place a whole new item is
// built and recorded: the stored item, or none when the application state
// refused it; its notice then says why (a step limit or a storage failure).
std::optional<Item> createDraftItem(AppData& data, const SyncMutations::NewItem& record);

}  // namespace AppDrafts
