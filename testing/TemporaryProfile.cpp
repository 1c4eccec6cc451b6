/*
 * Redirects the process's home and XDG folders through environment variables, so it has to be
 * constructed before anything reads them.
 */
#include "testing/TemporaryProfile.h"

#include "platform/files/FileWriteBehind.h"

#include <QtCore/QDir>

TemporaryProfile::TemporaryProfile()
{
    // Being set is enough, even to an empty value; the variables then stay as they are.
    if (qEnvironmentVariableIsSet("ZAZOR_TEMP_HOME"))
        return;
    const QDir root(root_.path());
    for (const char* name : {"home", "data", "config", "state", "cache"})
        root.mkpath(QString::fromLatin1(name));
    qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_STATE_HOME", root.filePath(QStringLiteral("state")).toUtf8());
    qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toUtf8());
}

TemporaryProfile::~TemporaryProfile()
{
    // Members are destroyed after this body, so pending files land while root_ still exists.
    FileWriteBehind::settle();
}
