#pragma once

#include "api/items/SyncMutationsFields.h"
#include "api/items/SyncMutationsNewItem.h"
#include "api/items/SyncMutationsValidationError.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

struct Item;

// Builders of sync mutations: one flat JSON object per change of an item,
// {"op", "mutationId", "itemId"} with the operation's members beside them.
// The outbox keeps the bytes, the sync push sends them unchanged and the
// guest workspace applies them, so callers never write mutation JSON by hand.
// Builders that carry step titles check the local limits first and throw
// ValidationError before anything is encoded.
namespace SyncMutations {

// The longest item title the guest workspace keeps, in UTF-16 code units;
// a guest's captures from the widgets and the command line stop there too.
inline constexpr qsizetype maxTitleLength = 300;
// The longest step title, in UTF-16 code units.
inline constexpr qsizetype maxStepTitleLength = 2000;
// The most steps a new item may carry.
inline constexpr qsizetype maxNewItemSteps = 50;

QByteArray create(const QString& mutationId, const QString& itemId, const NewItem& fields);
// No local check: the service judges the changed fields.
QByteArray patch(const QString& mutationId, const QString& itemId, qint64 baseVersion, const Fields& fields);
// `done` false reopens; `occurrence` (see occurrence()) names the occurrence of
// a repeating item and is left out when none.
QByteArray complete(const QString& mutationId, const QString& itemId, qint64 baseVersion, bool done,
                    const std::optional<QDateTime>& occurrence);
// The mutation word is "delete"; the name takes an underscore as the keyword is taken.
QByteArray _delete(const QString& mutationId, const QString& itemId);
QByteArray stepAdd(const QString& mutationId, const QString& itemId, const QString& stepId, const QString& title);
// `done` and `title` are written only when given.
QByteArray stepUpdate(const QString& mutationId, const QString& itemId, const QString& stepId, qint64 baseVersion,
                      const std::optional<bool>& done, const std::optional<QString>& title);
QByteArray stepRemove(const QString& mutationId, const QString& itemId, const QString& stepId);
// Travels as a step update with "beforeStepId": the step the moved one goes
// before, or null to place it last.
QByteArray stepMove(const QString& mutationId, const QString& itemId, const QString& stepId, qint64 baseVersion,
                    const std::optional<QString>& beforeStepId);

// The occurrence a completion refers to: only when completing an open
// repeating item, its series' due time (else its own due time).
std::optional<QDateTime> occurrence(const Item& item, bool done);

}  // namespace SyncMutations
