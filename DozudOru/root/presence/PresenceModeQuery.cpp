/*
 * Builds the filter's choices, either from given identifiers or from the list of modes.
 */
#include "DozudOru/root/presence/PresenceModeQuery.h"

#include "ZazorKit/tasks/Presence.h"

QList<PresenceModeEntity> PresenceModeQuery::entities(const QStringList& ids)
{
    QList<PresenceModeEntity> result;
    // Unknown words are not dropped, so the result is as long as the input and matches it by
    // index.
    for (const QString& id : ids)
        result.append(PresenceModeEntity{id});
    return result;
}

QList<PresenceModeEntity> PresenceModeQuery::suggestedEntities()
{
    QList<PresenceModeEntity> result{PresenceModeEntity{toRaw(PresenceMode::none)}};
    for (PresenceMode mode : Presence::modes())
        result.append(PresenceModeEntity{toRaw(mode)});
    return result;
}
