#pragma once

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class GalleryWorkspace;
class QWidget;

// The screens of the gallery. Each entry builds its screen for one state
// ("loaded", "empty", "error", "loading" …) on a fresh fixture workspace;
// render() writes one PNG per screen, state, appearance and language, named
// <screen>-<state>-<light|dark>-<language>.png.
class Gallery {
public:
    struct Entry {
        QString name;
        QStringList states;
        QSize size;
        // Sets the workspace's fixture answers for the state, then builds.
        std::function<QWidget*(GalleryWorkspace&, const QString& state)> build;
    };

    static void add(Entry entry);
    static const QList<Entry>& entries();

    // Renders the entries whose name starts with `only` (all when empty)
    // into `folder`; gives the number of pictures written, -1 on a failure.
    static int render(const QString& folder, const QString& only);

private:
    static QList<Entry>& registry();
};
