/*
 * Builds, identifies, compares and serialises a widget action. Two kinds of sameness exist side by
 * side: id() covers only what names the deed, so repeats of it share an identifier, while
 * operator== takes in each field. The words of toRaw serve both the JSON and the hash.
 */
#include "ZazorKit/exchange/WidgetAction.h"

#include "ZazorKit/exchange/ExchangeJson.h"
#include "api/client/Json.h"

#include <QtCore/QCryptographicHash>

WidgetAction::WidgetAction(Kind kind, QString itemId, QDateTime at, std::optional<QString> ownerId,
                           std::optional<qint64> version)
    : kind(kind), itemId(std::move(itemId)), at(std::move(at)), ownerId(std::move(ownerId)), version(version)
{
}

WidgetAction WidgetAction::markHabit(const QString& habitId, std::optional<QString> value, const QString& day,
                                     const QDateTime& at, std::optional<QString> ownerId)
{
    // The version stays empty for a mark: its day tells it apart, and id() hashes that in the
    // version's place.
    WidgetAction action(Kind::markHabit, habitId, at, std::move(ownerId));
    action.value = std::move(value);
    action.day = day;
    return action;
}

QString WidgetAction::id() const
{
    // Completing item "a" at version 3 for owner "u" hashes "u|complete|a|3". A missing version
    // counts as 0 and a missing owner as empty text, so neither is distinguished from those
    // values.
    const QString last = kind == Kind::markHabit ? day.value_or(QString()) : QString::number(version.value_or(0));
    const QString key = ownerId.value_or(QString()) + u'|' + toRaw(kind) + u'|' + itemId + u'|' + last;
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

WidgetAction WidgetAction::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("WidgetAction"));
    WidgetAction action;
    action.kind = r.word("kind", widgetActionKindFromRaw);
    action.itemId = r.string("itemId");
    action.at = ExchangeJson::date(r, "at");
    action.ownerId = r.optString("ownerId");
    action.version = r.optInteger("version");
    action.staged = r.optBoolean("staged");
    action.watchReceiptId = r.optString("watchReceiptId");
    action.value = r.optString("value");
    action.day = r.optString("day");
    return action;
}

QJsonValue WidgetAction::toJson() const
{
    return JsonWriter()
        .set("kind", toRaw(kind))
        .set("itemId", itemId)
        .set("at", ExchangeJson::seconds(at))
        .set("ownerId", ownerId)
        .set("version", version)
        .set("staged", staged)
        .set("watchReceiptId", watchReceiptId)
        .set("value", value)
        .set("day", day);
}

bool WidgetAction::operator==(const WidgetAction& other) const
{
    using namespace ExchangeJson;
    // An action and its staged copy differ here although their id() is the same, so use id() to
    // find an action in the queue.
    return kind == other.kind && sameText(itemId, other.itemId) && sameInstant(at, other.at)
        && sameText(ownerId, other.ownerId) && version == other.version && staged == other.staged
        && sameText(watchReceiptId, other.watchReceiptId) && sameText(value, other.value) && sameText(day, other.day);
}

QString toRaw(WidgetAction::Kind kind)
{
    switch (kind) {
    // These words are stored and hashed: changing one would alter the id() of actions already
    // queued and leave their stored kind unreadable.
    case WidgetAction::Kind::complete: return QStringLiteral("complete");
    case WidgetAction::Kind::moveToMorning: return QStringLiteral("moveToMorning");
    case WidgetAction::Kind::markHabit: return QStringLiteral("markHabit");
    }
    return {};
}

std::optional<WidgetAction::Kind> widgetActionKindFromRaw(const QString& raw)
{
    // A new kind must be added to this list as well as to toRaw, or it could be written but not
    // read back.
    for (auto kind : {WidgetAction::Kind::complete, WidgetAction::Kind::moveToMorning, WidgetAction::Kind::markHabit}) {
        if (toRaw(kind) == raw)
            return kind;
    }
    return std::nullopt;
}
