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

    struct Options {
        // Only the entries whose name starts so (all when empty).
        QString only;
        // Checks the contrast of every screen's texts (ContrastCheck) and
        // fails the run on a text that is too faint.
        bool contrast = false;
        // Reaches every control of every screen with the keyboard, in the
        // first language, and fails the run on one that shows no focus
        // ring (FocusRingCensus).
        bool focusRings = false;
        // Also writes one contact sheet per entry into <folder>/sheets:
        // every state in a row, light and dark in each language across.
        bool sheets = false;
        // Renders only every `shards`-th entry (by name), from `shard` on,
        // so that several runs can share the work.
        int shard = 0;
        int shards = 1;
    };

    // The entries a run with these options renders.
    static QList<Entry> entriesOf(const Options& options);

    // Renders the entries into `folder`; gives the number of pictures
    // written, -1 on a failure (a contrast finding included).
    static int render(const QString& folder, const Options& options);

private:
    static QList<Entry>& registry();
};
