/*
 * Derives the exchange folder's path from the user's data location and a group name fixed at
 * compile time.
 */
#include "ZazorKit/exchange/WidgetShared.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#ifndef ZAZOR_WIDGET_GROUP
#define ZAZOR_WIDGET_GROUP ""
#endif

namespace WidgetShared {

QString appGroup()
{
    const QString configured = QStringLiteral(ZAZOR_WIDGET_GROUP);
    return configured.isEmpty() ? QStringLiteral("group.app.zazor.client") : configured;
}

std::optional<QString> folder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return std::nullopt;
    const QString path = QDir(base).filePath(appGroup());
    if (!QDir().mkpath(path))
        return std::nullopt;
    // Applied on every call, so a folder that already existed is given owner-only access as well,
    // not just a new one.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace WidgetShared
