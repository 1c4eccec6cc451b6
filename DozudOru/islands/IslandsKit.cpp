/*
 * Turns spaces, items and times into the titles, accent colours, greetings and date lines of the
 * islands screens. Place titles and colours both start from IslandResolve, which gives the look of
 * a space; whereLine builds on areaLabel. Nothing is kept between calls except a constant colour
 * table.
 */
#include "DozudOru/islands/IslandsKit.h"

#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/PixelScene.h"
#include "ZazorKit/world/ResolvedIsland.h"
#include "api/records/Item.h"
#include "design-system/Theme.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

std::optional<Space> IslandsKit::sampleSpace(const QString& id, const QString& kind)
{
    // The two-argument form of arg replaces both markers in one pass, so an id that itself
    // contains "%2" is not filled in with the kind.
    const QString text = QStringLiteral(R"({"id":"%1","owner":{"kind":"user","id":"sample"},"kind":"%2","name":"",)"
                                        R"("modules":[],"encMode":"standard","keyEpoch":0,"memberScope":"inherit"})")
                             .arg(id, kind);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // Text that parses as JSON can still be refused by the decoder, which reports this by
    // throwing; callers see the same empty result as for broken JSON.
    try {
        return Space::fromJson(document.object());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QColor IslandsKit::islandTint(const std::optional<Space>& space)
{
    if (!space)
        return Theme::primary().current();
    // Built on the first call and then reused. These colours are fixed, while the primary colour
    // above is read anew each time.
    static const QHash<QString, QColor> tints{
        {QStringLiteral("birch"), QColor::fromRgbF(0.95f, 0.72f, 0.29f)},
        {QStringLiteral("steppe"), QColor::fromRgbF(0.59f, 0.37f, 0.00f)},
        {QStringLiteral("mountain"), QColor::fromRgbF(0.59f, 0.50f, 0.43f)},
        {QStringLiteral("city"), QColor::fromRgbF(0.80f, 0.38f, 0.17f)},
        {QStringLiteral("sea"), QColor::fromRgbF(0.18f, 0.42f, 0.62f)},
        {QStringLiteral("maple"), QColor::fromRgbF(0.78f, 0.44f, 0.16f)},
        {QStringLiteral("aurora"), QColor::fromRgbF(0.18f, 0.56f, 0.49f)},
        {QStringLiteral("clouds"), QColor::fromRgbF(0.42f, 0.51f, 0.66f)},
        {QStringLiteral("savanna"), QColor::fromRgbF(0.69f, 0.48f, 0.18f)},
        {QStringLiteral("rainforest"), QColor::fromRgbF(0.12f, 0.42f, 0.26f)},
        {QStringLiteral("oasis"), QColor::fromRgbF(0.25f, 0.56f, 0.50f)},
    };
    const QString theme = IslandResolve::resolve(*space).theme;
    // A theme missing from the table gets this green.
    return tints.value(theme, QColor::fromRgbF(0.35f, 0.60f, 0.19f));
}

// Any area other than "house" and "left", even an empty one, falls through to the right zone. The
// text key is the prefix plus the resolved name, so each possible name needs an entry in the
// string tables.
QString IslandsKit::areaLabel(const QString& area, const ResolvedIsland& island)
{
    if (area == QLatin1String("house"))
        return L10n::string(QStringLiteral("islands.houses.") + island.house);
    if (area == QLatin1String("left"))
        return L10n::string(QStringLiteral("islands.zones.") + island.left);
    return L10n::string(QStringLiteral("islands.zones.") + island.right);
}

// The first space with the item's id decides, and only that one is resolved.
QString IslandsKit::whereLine(const Item& item, const QList<Space>& spaces)
{
    for (const Space& space : spaces) {
        if (space.id != item.spaceId)
            continue;
        const ResolvedIsland island = IslandResolve::resolve(space);
        return SpaceDisplay::displayName(space) + QStringLiteral(" \u00B7 ") + areaLabel(PixelScene::area(item), island);
    }
    return QString();
}

// Read through the calendar, so the hour is the calendar's and not that of the zone `now` carries.
int IslandsKit::hour(const QDateTime& now, const Calendar& calendar)
{
    return calendar.time(now).hour();
}

// Night takes what the other ranges leave, so 23 and 0 to 4 as well as any hour out of range: 17
// is still day, 18 is evening, 23 is night. A missing or empty name adds no comma.
QString IslandsKit::greeting(const std::optional<QString>& name, int hour)
{
    QString text;
    if (hour >= 5 && hour <= 11)
        text = L10n::Islands::Today::morning();
    else if (hour >= 12 && hour <= 17)
        text = L10n::Islands::Today::day();
    else if (hour >= 18 && hour <= 22)
        text = L10n::Islands::Today::evening();
    else
        text = L10n::Islands::Today::night();
    if (name && !name->isEmpty())
        text += QStringLiteral(", ") + *name;
    return text;
}

// The day and the formatter both use the calendar, so a moment near midnight is shown as the
// calendar's day. The capital is applied to the finished line, because which word comes first
// depends on the language.
QString IslandsKit::dateLine(const QDateTime& date, const Calendar& calendar)
{
    const L10n::Formatter formatter(calendar.timeZone());
    const QDate day = calendar.date(date);
    // In the language's own order: Kazakh puts the weekday after the day.
    return formatter.sentenceCase(
        formatter.weekdayDayMonth(day, L10n::Formatter::Length::abbreviated, L10n::Formatter::Length::full));
}
