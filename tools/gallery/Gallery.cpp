#include "tools/gallery/Gallery.h"

#include "design-system/Appearance.h"
#include "l10n/engine/L10n.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// Lets coroutines of the fixture service and the widgets' layout settle.
void settle()
{
    QDeadlineTimer deadline(150);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct Appearing {
    const char* word;
    Appearance::Preference preference;
};

} // namespace

QList<Gallery::Entry>& Gallery::registry()
{
    static QList<Entry> entries;
    return entries;
}

void Gallery::add(Entry entry)
{
    registry().append(std::move(entry));
}

const QList<Gallery::Entry>& Gallery::entries()
{
    return registry();
}

int Gallery::render(const QString& folder, const QString& only)
{
    if (!QDir().mkpath(folder))
        return -1;
    const QList<Appearing> looks{{"light", Appearance::Preference::light}, {"dark", Appearance::Preference::dark}};
    const QStringList languages{QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("kk")};
    QTextStream out(stdout);
    int written = 0;
    for (const Entry& entry : entries()) {
        if (!only.isEmpty() && !entry.name.startsWith(only))
            continue;
        for (const QString& language : languages) {
            L10n::configure(language, {});
            for (const Appearing& look : looks) {
                Appearance::instance().setPreference(look.preference);
                for (const QString& state : entry.states) {
                    GalleryWorkspace workspace;
                    std::unique_ptr<QWidget> screen(entry.build(workspace, state));
                    screen->resize(entry.size);
                    screen->show();
                    settle();
                    const QString file = QDir(folder).filePath(QStringLiteral("%1-%2-%3-%4.png")
                                                                   .arg(entry.name, state, QLatin1String(look.word), language));
                    if (!screen->grab().save(file))
                        return -1;
                    out << file << Qt::endl;
                    ++written;
                }
            }
        }
    }
    return written;
}
