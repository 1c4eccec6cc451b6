#pragma once

#include "api/records/Recurrence.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <exception>
#include <optional>

class Calendar;

// A task typed in a widget, parked in the exchange until the application has
// created the item. It already carries the new item's identifier, its space
// and owner, and the title, due date and repetition read from the text.
struct WidgetCapture {
    // The longest title, in UTF-16 code units.
    static constexpr int maxTitleLength = 500;
    // The guest workspace keeps no longer titles than its own limit
    // (SyncMutations::maxTitleLength): a capture of the guest stops there,
    // so that each can become one of its tasks.
    static int titleLimit(bool guestOwner);

    QString id;
    QString itemId;
    QString ownerId;
    QString spaceId;
    QString title;
    std::optional<QDateTime> dueAt;
    std::optional<Recurrence> recurrence;
    QDateTime at;

    // Reads typed text: trims it, refuses an empty one or one over
    // `titleLimit` code units (WidgetCaptures::Failure invalidText), and
    // takes the due date and the repetition out of the title.
    static WidgetCapture fromText(const QString& text, const QString& ownerId, const QString& spaceId,
                                  const QDateTime& at, const Calendar& calendar, int titleLimit = maxTitleLength);

    static WidgetCapture fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
    bool operator==(const WidgetCapture& other) const;
};
