// Moving an item in the calendar. A single item simply takes the new times;
// a repeating item keeps its series and gains one calendar edit, recorded as
// the difference from where the occurrence already stood, so that applying
// the stored edits in order puts it at the requested time.

#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"
#include "api/client/JsonDecodingError.h"
#include "store/LocalStore.h"
#include "store/workspace/CalendarEditRule.h"
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QMutexLocker>

#include <cmath>

namespace local_workspace_calendar {

// An item keeps at most this many calendar edits.
constexpr qsizetype editsLimit = 100;

// The scope is written into the stored edit unchanged, so only these exact, case-sensitive words
// may pass.
bool isScope(const QString& scope)
{
    return scope == QLatin1String("one") || scope == QLatin1String("future") || scope == QLatin1String("all");
}

}  // namespace local_workspace_calendar

// Every check and every date is dealt with before the single write at the end, so a refused move
// leaves the stored item untouched.
QJsonObject LocalWorkspace::adjustCalendar(const Item& item, const QJsonObject& body)
{
    // The lock is recursive, so a caller that already holds it can still come in here.
    QMutexLocker locker(&lock_);
    const QJsonValue dueText = body.value(QLatin1String("dueAt"));
    const QJsonValue occurrenceText = body.value(QLatin1String("occurrenceAt"));
    const QJsonValue scope = body.value(QLatin1String("scope"));
    // The version must be the one the caller saw: a drag made on version 6 is refused once the
    // item stands at 7.
    if (WorkspaceJson::integer(body.value(QLatin1String("version"))) != item.version || !dueText.isString()
        || !occurrenceText.isString() || !scope.isString() || !local_workspace_calendar::isScope(scope.toString()))
        throw invalidLocalOperation();

    QJsonObject object = WorkspaceJson::object(item);
    const QDateTime due = parseDate(dueText.toString());
    const QJsonValue startValue = body.value(QLatin1String("startAt"));
    const std::optional<QDateTime> start =
        startValue.isString() ? std::optional(parseDate(startValue.toString())) : std::nullopt;
    // An equal start and due time are allowed and give a duration of zero.
    if (start && *start > due)
        throw invalidLocalOperation();

    if (!item.recurrence) {
        object.insert(QStringLiteral("dueAt"), dueText);
        // A move without "startAt" clears the item's start instead of keeping the old one, which
        // could lie after the new due time.
        object.insert(QStringLiteral("startAt"), startValue.isUndefined() ? QJsonValue(QJsonValue::Null) : startValue);
    } else {
        const QDateTime occurrence = parseDate(occurrenceText.toString());
        // The place earlier edits have already given this occurrence; measuring from the series'
        // own time would count those shifts twice.
        const double shifted = CalendarEditRule::shiftedMSecs(item, occurrence);
        QList<QJsonObject> edits = WorkspaceJson::objectList(object.value(QLatin1String("calendarEdits")));
        if (edits.size() >= local_workspace_calendar::editsLimit)
            throw invalidLocalOperation();
        // For an occurrence of 09:00 that an earlier edit put at 09:30, a drag to 10:00 records a
        // "deltaMs" of 1800000, not 3600000. With a start of 09:15 "durationMs" is 2700000;
        // without a start it is null.
        const double dueMSecs = double(due.toMSecsSinceEpoch());
        edits.append({
            {QStringLiteral("occurrenceAt"), occurrenceText},
            {QStringLiteral("scope"), scope},
            {QStringLiteral("deltaMs"), qint64(std::trunc(dueMSecs - shifted))},
            {QStringLiteral("durationMs"), start ? QJsonValue(qint64(dueMSecs - double(start->toMSecsSinceEpoch())))
                                                 : QJsonValue(QJsonValue::Null)},
        });
        object.insert(QStringLiteral("calendarEdits"), WorkspaceJson::array(edits));
    }
    // Both kinds of move raise the version, so the next drag has to carry the new number.
    object.insert(QStringLiteral("version"), item.version + 1);
    store_.upsertItem(WorkspaceJson::item(object));
    return object;
}

QDateTime LocalWorkspace::parseDate(const QString& text)
{
    if (std::optional<QDateTime> date = ZazorClient::decodeDate(text))
        return *date;
    // An unreadable date surfaces as a decoding error, not as the 400 of invalidLocalOperation().
    throw JsonDecodingError::dataCorrupted(QStringLiteral("Expected date string to be ISO8601-formatted: %1").arg(text));
}
