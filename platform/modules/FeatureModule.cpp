#include "platform/modules/FeatureModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtCore/QLoggingCategory>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QRecursiveMutex>


Q_LOGGING_CATEGORY(lcFeatureModule, "app.zazor.client.modules")

namespace feature_module {

// Whether `folder` is `root` or lies inside it, both taken as they are on
// disk (links resolved).
bool liesInside(const QString& folder, const QString& root)
{
    const QString inner = QFileInfo(folder).canonicalFilePath();
    const QString outer = QFileInfo(root).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

// The modules this process has loaded, each once by its path, and the
// entry points found in them. A loaded module stays for the rest of the
// run: its handle is kept, never destroyed, where the process can still
// reach it. One lock covers the lookup and the load, so that two threads
// asking at once share one handle; it is recursive, as a module's own
// start may ask for another module.
class Loaded {
public:
    static Loaded& shared()
    {
        static auto* one = new Loaded;
        return *one;
    }

    QFunctionPointer resolve(const QString& path, const char* symbol)
    {
        const QMutexLocker lock(&guard_);
        const QString key = path + QLatin1Char('\n') + QLatin1String(symbol);
        if (const auto found = entries_.constFind(key); found != entries_.cend())
            return *found;
        QLibrary*& library = libraries_[path];
        if (!library)
            library = new QLibrary(path);
        const QFunctionPointer entry = library->resolve(symbol);
        if (!entry) {
            qCWarning(lcFeatureModule) << "module" << path << "gives no" << symbol << ":" << library->errorString();
            return nullptr;
        }
        entries_.insert(key, entry);
        return entry;
    }

    QStringList paths()
    {
        const QMutexLocker lock(&guard_);
        QStringList loaded;
        for (auto it = libraries_.cbegin(); it != libraries_.cend(); ++it) {
            if (it.value()->isLoaded())
                loaded.append(it.key());
        }
        return loaded;
    }

private:
    QRecursiveMutex guard_;
    QHash<QString, QLibrary*> libraries_;
    QHash<QString, QFunctionPointer> entries_;
};

}  // namespace feature_module

QString FeatureModule::programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
#ifdef Q_OS_LINUX
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
#else
    return {};
#endif
}

QStringList FeatureModule::folders(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return {};
    const QDir program(programFolder);
    QStringList folders{program.path(), QDir::cleanPath(program.filePath(QStringLiteral(ZAZOR_MODULE_DIR_FROM_PROGRAM)))};
    if (feature_module::liesInside(programFolder, QStringLiteral(ZAZOR_BUILD_DIR)))
        folders.append(QStringLiteral(ZAZOR_MODULE_DIR));
    return folders;
}

std::optional<QString> FeatureModule::locate(const QString& file, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (QFile::exists(path))
            return path;
    }
    return std::nullopt;
}

QFunctionPointer FeatureModule::resolve(const char* name, const char* symbol)
{
    return resolveIn(folders(programFolder()), name, symbol);
}

QFunctionPointer FeatureModule::resolveIn(const QStringList& folders, const char* name, const char* symbol)
{
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(name));
    const std::optional<QString> path = locate(file, folders);
    if (!path) {
        qCWarning(lcFeatureModule) << "module" << name << "is in none of" << folders;
        return nullptr;
    }
    return feature_module::Loaded::shared().resolve(*path, symbol);
}

QStringList FeatureModule::loaded()
{
    return feature_module::Loaded::shared().paths();
}
