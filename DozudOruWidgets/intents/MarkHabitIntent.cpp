/*
 * Builds and submits the mark of one habit for one day. A missing value is held as an empty
 * string.
 */
#include "DozudOruWidgets/intents/MarkHabitIntent.h"

#include "DozudOruWidgets/intents/WidgetIntents.h"

MarkHabitIntent::MarkHabitIntent(QString habitId, std::optional<QString> ownerId, std::optional<QString> value,
                                 QString day)
    : habitId_(std::move(habitId)), ownerId_(ownerId.value_or(QString())), value_(value.value_or(QString())),
      day_(std::move(day))
{
}

WidgetAction MarkHabitIntent::action(const QDateTime& at) const
{
    // Nullopt and an empty string given to the constructor both end as nullopt here, which clears
    // the mark.
    const std::optional<QString> mark = value_.isEmpty() ? std::nullopt : std::optional<QString>(value_);
    return WidgetAction::markHabit(habitId_, mark, day_, at, ownerId_);
}

void MarkHabitIntent::perform(const std::optional<QString>& folder) const
{
    WidgetIntents::submit(action(QDateTime::currentDateTimeUtc()), folder);
}
