#pragma once

// What the censuses of the screens' sources share: a walk over every source
// file of the screens (not their tests), and the list of places a census
// lets pass, each named by its file and the name it holds the widget by.

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <functional>
#include <initializer_list>

namespace screen_sources {

struct Allowed {
    const char* file;
    const char* name;
};

inline bool allowed(std::initializer_list<Allowed> list, const QString& file, const QString& name)
{
    for (const Allowed& each : list) {
        if (file == QLatin1String(each.file) && name == QLatin1String(each.name))
            return true;
    }
    return false;
}

inline int lineOf(const QString& text, qsizetype at)
{
    return int(text.left(at).count(u'\n')) + 1;
}

// Calls `each` with the path below `root` and the text of every .cpp and .h
// file there, those under tests/ left out.
inline void forEachSource(const QString& root, const std::function<void(const QString& file, const QString& text)>& each)
{
    QDirIterator sources(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        const QString file = path.mid(root.size() + 1);
        if (file.startsWith(QLatin1String("tests/")))
            continue;
        QFile source(path);
        if (source.open(QIODevice::ReadOnly))
            each(file, QString::fromUtf8(source.readAll()));
    }
}

}  // namespace screen_sources
