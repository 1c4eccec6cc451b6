#include "platform/modules/FeatureModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibrary>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>

#include <memory>
#include <vector>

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
        // A loaded module stays for the rest of the run: its handle is kept,
        // never destroyed, where the process can still reach it.
        auto library = std::make_unique<QLibrary>(path);
        if (const QFunctionPointer entry = library->resolve(symbol)) {
            static QMutex keptGuard;
            static auto* kept = new std::vector<QLibrary*>;
            const QMutexLocker lock(&keptGuard);
            kept->push_back(library.release());
            return entry;
        }
        failure = library->errorString();
    }
    qCWarning(lcFeatureModule) << "module" << name << "cannot be loaded:" << (failure.isEmpty() ? file : failure);
    return nullptr;
}
