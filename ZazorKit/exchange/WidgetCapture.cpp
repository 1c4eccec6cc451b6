/*
 * Turns typed text into a capture and carries it to and from JSON. The text is parsed and the
 * identifiers are made once, in fromText, so a capture read back later keeps the same ones.
 * Reading does not check the title's length or the form of the identifiers; WidgetCaptures does
 * that.
 */
#include "ZazorKit/exchange/WidgetCapture.h"

#include "ZazorKit/exchange/ExchangeJson.h"
#include "ZazorKit/exchange/WidgetCaptures.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "api/client/Json.h"
#include "api/items/SyncMutations.h"
#include "api/records/ObjectID.h"

#include <QtCore/QUuid>

int WidgetCapture::titleLimit(bool guestOwner)
{
    return guestOwner ? int(SyncMutations::maxTitleLength) : maxTitleLength;
}

WidgetCapture WidgetCapture::fromText(const QString& text, const QString& ownerId, const QString& spaceId,
                                      const QDateTime& at, const Calendar& calendar, int titleLimit)
{
    const QString trimmed = text.trimmed();
    // The limit applies to the whole trimmed text, before the date words are taken out, so a text
    // can be refused although its final title would fit. A character outside the basic plane
    // counts as two.
    if (trimmed.isEmpty() || trimmed.size() > titleLimit)
        throw WidgetCaptures::Failure(WidgetCaptures::Failure::Kind::invalidText);
    // One `at` serves the parse, the item identifier and the stored moment, so all three rest on
    // the same time.
    const DueFromTitle::Result parsed = DueFromTitle::parse(trimmed, at, calendar);
    WidgetCapture capture;
    // Without braces the text has 36 characters, the length WidgetCaptures demands of an id.
    capture.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    capture.itemId = ObjectID::make(at);
    capture.ownerId = ownerId;
    capture.spaceId = spaceId;
    capture.title = parsed.title;
    capture.dueAt = parsed.due;
    capture.recurrence = parsed.recurrence;
    capture.at = at;
    return capture;
}

WidgetCapture WidgetCapture::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("WidgetCapture"));
    WidgetCapture capture;
    capture.id = r.string("id");
    capture.itemId = r.string("itemId");
    capture.ownerId = r.string("ownerId");
    capture.spaceId = r.string("spaceId");
    capture.title = r.string("title");
    capture.dueAt = ExchangeJson::optDate(r, "dueAt");
    // The rule's dates are seconds in the file and must become date texts again before Recurrence
    // reads them.
    if (const std::optional<QJsonObject> rule = r.optObject("recurrence"))
        capture.recurrence = Recurrence::fromJson(ExchangeJson::recurrenceFromExchange(*rule));
    capture.at = ExchangeJson::date(r, "at");
    return capture;
}

QJsonValue WidgetCapture::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("itemId", itemId)
        .set("ownerId", ownerId)
        .set("spaceId", spaceId)
        .set("title", title)
        .set("dueAt", ExchangeJson::seconds(dueAt))
        .set("recurrence", recurrence ? std::optional<QJsonValue>(ExchangeJson::recurrenceToExchange(recurrence->toJson().toObject()))
                                      : std::nullopt)
        .set("at", ExchangeJson::seconds(at));
}

bool WidgetCapture::operator==(const WidgetCapture& other) const
{
    using namespace ExchangeJson;
    // Identifiers compare under canonical equivalence here, whereas the queue in WidgetCaptures
    // matches them with plain ==.
    return sameText(id, other.id) && sameText(itemId, other.itemId) && sameText(ownerId, other.ownerId)
        && sameText(spaceId, other.spaceId) && sameText(title, other.title) && sameInstant(dueAt, other.dueAt)
        && recurrence == other.recurrence && sameInstant(at, other.at);
}
