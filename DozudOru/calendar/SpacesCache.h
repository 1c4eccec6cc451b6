#pragma once

#include "api/records/FamilyCircle.h"

#include <QtCore/QList>

class LocalStore;

// The circles kept in the local store under "cache.circles" (a JSON list).
namespace SpacesCache {

// Empty when the entry is missing or cannot be read.
QList<FamilyCircle> load(LocalStore& store);
// Replaces the whole list; throws what the store throws.
void save(LocalStore& store, const QList<FamilyCircle>& circles);

}  // namespace SpacesCache
