/*
 * Turns a button's wish about one task into a WidgetAction and submits it. The constructor settles
 * a missing owner as an empty string and a missing version as 0, so action() has both to pass on.
 */
#include "DozudOruWidgets/intents/ItemIntent.h"

#include "DozudOruWidgets/intents/WidgetIntents.h"

ItemIntent::ItemIntent(WidgetAction::Kind kind, QString itemId, std::optional<QString> ownerId,
                       std::optional<qint64> version)
    : kind_(kind), itemId_(std::move(itemId)), ownerId_(ownerId.value_or(QString())), version_(version.value_or(0))
{
}

WidgetAction ItemIntent::action(const QDateTime& at) const
{
    return WidgetAction(kind_, itemId_, at, ownerId_, version_);
}

void ItemIntent::perform(const std::optional<QString>& folder) const
{
    WidgetIntents::submit(action(QDateTime::currentDateTimeUtc()), folder);
}
