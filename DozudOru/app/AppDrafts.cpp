/*
 * Hands the record to AppData, which builds and records the item.
 */
#include "DozudOru/app/AppDrafts.h"

#include "DozudOru/app/AppData.h"

std::optional<Item> AppDrafts::createDraftItem(AppData& data, const SyncMutations::NewItem& record)
{
    return data.createDraftItem(record);
}
