/*
 * Converts a calendar filter to and from its stored JSON text, and derives the words and the hash
 * that identify it elsewhere. stored() and fromStored() mirror each other: both take the member
 * name from caseName() and the identifier's key from idMember, so a change to either must suit
 * both. Reading is strict and throws at the first mismatch instead of falling back to a default
 * filter.
 */
#include "DozudOru/calendar/CalendarFilter.h"

#include "api/client/JsonDecodingError.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// These names are part of the stored format and of the cache words. Renaming one would make texts
// already stored under it unreadable.
const char* caseName(CalendarFilter::Kind kind)
{
    switch (kind) {
    case CalendarFilter::Kind::all:
        return "all";
    case CalendarFilter::Kind::mine:
        return "mine";
    case CalendarFilter::Kind::space:
        return "space";
    case CalendarFilter::Kind::circle:
        return "circle";
    }
    return "all";
}

const QString idMember = QStringLiteral("_0");

}  // namespace

QString CalendarFilter::stored() const
{
    QJsonObject payload;
    // The other two kinds keep an empty payload object, because fromStored() insists on an object
    // there.
    if (kind_ == Kind::space || kind_ == Kind::circle)
        payload.insert(idMember, id_);
    QJsonObject object;
    object.insert(QString::fromLatin1(caseName(kind_)), payload);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

CalendarFilter CalendarFilter::fromStored(const QString& text)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    // Empty text ends here too, since it is not valid JSON.
    if (parseError.error != QJsonParseError::NoError)
        throw JsonDecodingError::dataCorrupted(QStringLiteral("The given data was not valid JSON."));
    if (!document.isObject())
        throw JsonDecodingError::typeMismatch(QStringLiteral("Dictionary"), QJsonValue());
    const QJsonObject object = document.object();
    // Members that name no case are not considered.
    std::optional<Kind> found;
    int count = 0;
    // Every case is tried, without stopping at the first hit, so that ambiguity shows:
    // {"all":{},"x":1} counts 1 and is accepted, while {} counts 0 and {"all":{},"mine":{}} counts
    // 2, and both are refused.
    for (Kind kind : {Kind::all, Kind::mine, Kind::space, Kind::circle}) {
        if (object.contains(QString::fromLatin1(caseName(kind)))) {
            found = kind;
            ++count;
        }
    }
    // Past this check `found` surely holds a value, which the dereferences below rely on.
    if (count != 1)
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                QStringLiteral("Invalid number of keys found, expected one."));
    const QJsonValue payload = object.value(QString::fromLatin1(caseName(*found)));
    if (!payload.isObject())
        throw JsonDecodingError::typeMismatch(QStringLiteral("Dictionary"), payload);
    // Anything inside the payload is ignored for these two, and the identifier stays empty, so the
    // result equals all() or mine().
    if (*found == Kind::all || *found == Kind::mine)
        return CalendarFilter(*found, {});
    const QJsonValue id = payload.toObject().value(idMember);
    // A missing identifier and one of the wrong type raise different errors; an empty string is
    // accepted.
    if (id.isUndefined())
        throw JsonDecodingError::keyNotFound(idMember);
    if (!id.isString())
        throw JsonDecodingError::typeMismatch(QStringLiteral("String"), id);
    return CalendarFilter(*found, id.toString());
}

QString CalendarFilter::cacheWord() const
{
    const QString name = QString::fromLatin1(caseName(kind_));
    if (kind_ == Kind::space || kind_ == Kind::circle)
        return name + QLatin1Char(':') + id_;
    return name;
}

QString CalendarFilter::describe() const
{
    const QString name = QString::fromLatin1(caseName(kind_));
    if (kind_ == Kind::space || kind_ == Kind::circle)
        return name + QStringLiteral("(\"") + id_ + QStringLiteral("\")");
    return name;
}

size_t qHash(const CalendarFilter& filter, size_t seed)
{
    // Hashes the same two fields that the defaulted equality compares, so equal filters hash
    // alike. The kind takes part because a space and a circle may carry the same identifier.
    return qHashMulti(seed, int(filter.kind()), filter.id());
}
