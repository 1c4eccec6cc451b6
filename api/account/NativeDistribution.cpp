#include "api/account/NativeDistribution.h"

#include <QtCore/QCoreApplication>

QString NativeDistribution::callbackScheme()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return callbackScheme(app ? app->property("ZazorURLScheme") : QVariant());
}

QString NativeDistribution::callbackScheme(const QVariant& configured)
{
    const QString direct = QStringLiteral("zazor-direct");
    if (configured.typeId() == QMetaType::QString && configured.toString() == direct)
        return direct;
    return QStringLiteral("zazor");
}
