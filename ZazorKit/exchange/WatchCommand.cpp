/*
 * Encodes and decodes the messages exchanged with the watch. A command holds either an action or a
 * capture, so its methods ask for the action first and take the capture when there is none.
 */
#include "ZazorKit/exchange/WatchCommand.h"

#include "api/client/Json.h"

QString WatchCommand::id() const
{
    // A receipt identifier carried by the action wins; without one the action's own hash stands in
    // for it.
    if (const WidgetAction* action = complete())
        return action->watchReceiptId.value_or(action->id());
    return capture()->id;
}

WatchCommand WatchCommand::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("WatchCommand"));
    const bool hasComplete = r.json().contains(QStringLiteral("complete"));
    const bool hasCapture = r.json().contains(QStringLiteral("capture"));
    // Equal flags mean both keys or neither, so no single payload can be chosen. Unrelated keys do
    // not affect this test.
    if (hasComplete == hasCapture)
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                QStringLiteral("Invalid number of keys found, expected one."));
    if (hasComplete)
        return WatchCommand(JsonReader(r.object("complete")).record<WidgetAction>("_0"));
    return WatchCommand(JsonReader(r.object("capture")).record<WidgetCapture>("_0"));
}

QJsonValue WatchCommand::toJson() const
{
    if (const WidgetAction* action = complete())
        return JsonWriter().set("complete", QJsonValue(JsonWriter().set("_0", *action)));
    return JsonWriter().set("capture", QJsonValue(JsonWriter().set("_0", *capture())));
}

WatchPacket WatchPacket::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("WatchPacket"));
    return {r.record<WidgetSnapshot>("snapshot"), r.list<QString>("acknowledged")};
}

QJsonValue WatchPacket::toJson() const
{
    return JsonWriter().set("snapshot", snapshot).set("acknowledged", acknowledged);
}
