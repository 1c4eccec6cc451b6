#include "DozudOru/islands/IslandsKit.h"

#include "ZazorKit/world/IslandResolve.h"
#include "design-system/Theme.h"

#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

std::optional<Space> IslandsKit::sampleSpace(const QString& id, const QString& kind)
{
    const QString text = QStringLiteral(R"({"id":"%1","owner":{"kind":"user","id":"sample"},"kind":"%2","name":"",)"
                                        R"("modules":[],"encMode":"standard","keyEpoch":0,"memberScope":"inherit"})")
                             .arg(id, kind);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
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
    return tints.value(theme, QColor::fromRgbF(0.35f, 0.60f, 0.19f));
}
