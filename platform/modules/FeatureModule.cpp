#include "platform/modules/FeatureModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibrary>
#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcFeatureModule, "app.zazor.client.modules")

QFunctionPointer FeatureModule::resolve(const char* name, const char* symbol)
{
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        folders << program.path() << program.filePath(QStringLiteral(ZAZOR_MODULE_DIR_FROM_PROGRAM));
    }
    folders.append(QStringLiteral(ZAZOR_MODULE_DIR));
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(name));
    QString failure;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFile::exists(path))
            continue;
        // The QLibrary going out of scope leaves the library loaded.
        QLibrary library(path);
        if (const QFunctionPointer entry = library.resolve(symbol))
            return entry;
        failure = library.errorString();
    }
    qCWarning(lcFeatureModule) << "module" << name << "cannot be loaded:" << (failure.isEmpty() ? file : failure);
    return nullptr;
}
