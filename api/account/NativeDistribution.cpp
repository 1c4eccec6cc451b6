/*
 * Reads properties of the application object and maps them to a few fixed texts, so an unexpected
 * setting is not passed on.
 */
#include "api/account/NativeDistribution.h"

#include <QtCore/QCoreApplication>

QString NativeDistribution::callbackScheme()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object an invalid QVariant goes in, and the result is "zazor".
    return callbackScheme(app ? app->property("ZazorURLScheme") : QVariant());
}

QString NativeDistribution::callbackScheme(const QVariant& configured)
{
    const QString direct = QStringLiteral("zazor-direct");
    // The type is tested too, because toString() would also convert a QByteArray with the same
    // text.
    if (configured.typeId() == QMetaType::QString && configured.toString() == direct)
        return direct;
    return QStringLiteral("zazor");
}

std::optional<QString> NativeDistribution::appleBundleId()
{
    const QCoreApplication* app = QCoreApplication::instance();
    const QVariant identifier = app ? app->property("CFBundleIdentifier") : QVariant();
    // Also covers a missing application or property, since an invalid QVariant is not a QString.
    if (identifier.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = identifier.toString();
    if (text == QLatin1String("app.zazor.client") || text == QLatin1String("app.zazor.client.direct"))
        return text;
    return std::nullopt;
}
