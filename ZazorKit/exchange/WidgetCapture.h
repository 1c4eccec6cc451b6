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
    QString id;
    QString itemId;
    QString ownerId;
    QString spaceId;
    QString title;
    std::optional<QDateTime> dueAt;
    std::optional<Recurrence> recurrence;
    QDateTime at;

    // Reads typed text: trims it, refuses an empty or over-long one
    // (WidgetCaptures::Failure invalidText), and takes the due date and the
    // repetition out of the title.
    static WidgetCapture fromText(const QString& text, const QString& ownerId, const QString& spaceId,
                                  const QDateTime& at, const Calendar& calendar);

    static WidgetCapture fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
    bool operator==(const WidgetCapture& other) const;
};
