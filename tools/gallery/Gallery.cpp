#include "tools/gallery/Gallery.h"

#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "l10n/engine/L10n.h"
#include "testing/FocusRingCensus.h"
#include "tools/gallery/ContactSheet.h"
#include "tools/gallery/ContrastCheck.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTextStream>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

namespace {

// Notes when the application last delivered an event, so that settling can
// end once nothing is left to do instead of spinning for a fixed time.
class EventWatch : public QObject {
public:
    EventWatch() { QCoreApplication::instance()->installEventFilter(this); }
    qint64 quietFor() const { return sinceLast.elapsed(); }
    void restart() { sinceLast.start(); }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        sinceLast.start();
        return false;
    }

private:
    QElapsedTimer sinceLast;
};

// Lets coroutines of the fixture service and the widgets' layout settle: events
// are processed until none has come for a while (the fixture answers and the
// layout requests arrive as queued events), at most 150 ms in all.
void settle(EventWatch& watch)
{
    constexpr qint64 quiet = 40;
    QDeadlineTimer deadline(150);
    watch.restart();
    while (!deadline.hasExpired() && watch.quietFor() < quiet) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Elements whose colours the design sets below the usual contrast, on
// purpose: the shared budget card's small lines at 0.85 and 0.75 of its
// ink, the guest moment's badge on its primary tint at 12 %, the reply bar's
// label, the person sheet's handle and the item card's "is editing" line in
// the accent, the recommended on-device model's mark in the accent, the
// chosen chat-library chip, the chat list's unread count and an own
// reaction's count white on the accent, the conversation's accent words
// (other people's reaction counts on the pale accent, "To text"), the
// senders' names in their six fixed colours, the island editor's circle
// badge in the success colour on its own tint, the guide sheet's "ready"
// badge in the primary colour on its primary tint at 15 %. Their
// texts are still named, as the design's, and not counted.
bool asDesigned(const ContrastCheck::Finding& finding)
{
    static const QStringList elements = {
        QStringLiteral("/guest.moment.badge/"),        QStringLiteral("/finance.share.summaryRule"),
        QStringLiteral("/finance.share.figures."),     QStringLiteral("/finance.share.settleNote"),
        QStringLiteral("/finance.share.missing"),      QStringLiteral("/talk.replyLabel/"),
        QStringLiteral("/item.editor.text/"),          QStringLiteral("/talk.person.handle/"),
        QStringLiteral("/islandEditor.circle/"),
    };
    const QString where = u'/' + finding.where + u'/';
    if (std::any_of(elements.cbegin(), elements.cend(), [&where](const QString& element) { return where.contains(element); }))
        return true;
    const bool whiteOnAccent = finding.ink == QColor(Qt::white)
                               && (finding.behind == Theme::accent().resolve(ColorScheme::light)
                                   || finding.behind == Theme::accent().resolve(ColorScheme::dark));
    if (where.contains(QStringLiteral("/aiDevice.model.")) && where.endsWith(QStringLiteral(".recommended/")))
        return true;
    const bool primaryInk = finding.ink.rgb() == Theme::primary().resolve(ColorScheme::light).rgb()
                            || finding.ink.rgb() == Theme::primary().resolve(ColorScheme::dark).rgb();
    if (where.contains(QStringLiteral("/guide.story.status/")) && primaryInk)
        return true;
    const bool messages = where.contains(QStringLiteral("talk.messages[painted]/"));
    if (whiteOnAccent && (messages || where.contains(QStringLiteral("talk.list[painted]/")) || where.contains(QStringLiteral("/talk.library.chip."))))
        return true;
    const bool accentInk = finding.ink.rgb() == Theme::accent().resolve(ColorScheme::light).rgb()
                           || finding.ink.rgb() == Theme::accent().resolve(ColorScheme::dark).rgb();
    return messages && (accentInk || finding.ink.rgb() == TalkBubble::nameColor(finding.text).rgb());
}

// Prints each text too faint for what is behind it; gives the number of
// those that are not the design's.
int reportFaint(const QString& shot, const QList<ContrastCheck::Finding>& found, QTextStream& log)
{
    int faint = 0;
    for (const ContrastCheck::Finding& finding : found) {
        const bool designed = asDesigned(finding);
        log << (designed ? "contrast (as designed): " : "contrast: ") << shot << ": " << finding.where << " \""
            << finding.text << "\" " << finding.ink.name(QColor::HexArgb) << " on " << finding.behind.name() << " = "
            << QString::number(finding.ratio, 'f', 2) << " (needs " << finding.needed << ")" << Qt::endl;
        faint += designed ? 0 : 1;
    }
    return faint;
}

// Prints each control reached with Tab that shows no focus ring; gives
// their number.
int reportRingless(const QString& shot, const QList<FocusRingCensus::Finding>& found, QTextStream& log)
{
    for (const FocusRingCensus::Finding& finding : found)
        log << "focus ring: " << shot << ": " << finding.where << " (" << finding.kind << "): " << finding.fault
            << Qt::endl;
    return int(found.size());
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

QList<Gallery::Entry> Gallery::entriesOf(const Options& options)
{
    QList<Entry> matching;
    for (const Entry& entry : entries())
        if (options.only.isEmpty() || entry.name.startsWith(options.only))
            matching.append(entry);
    if (options.shards <= 1)
        return matching;
    // Shards are dealt by name, so every run splits the screens alike
    // whatever order their files registered them in.
    std::sort(matching.begin(), matching.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    QList<Entry> shard;
    for (qsizetype index = 0; index < matching.size(); ++index)
        if (index % options.shards == options.shard)
            shard.append(matching.at(index));
    return shard;
}

int Gallery::render(const QString& folder, const Options& options)
{
    // Qt takes a PNG's quality as the inverse of zlib's level: 85 is level 1.
    constexpr int fastPng = 85;
    const QDir out(folder);
    if (!QDir().mkpath(folder) || (options.sheets && !out.mkpath(QStringLiteral("sheets"))))
        return -1;
    const QList<Appearing> looks{{"light", Appearance::Preference::light}, {"dark", Appearance::Preference::dark}};
    const QStringList languages{QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("kk")};
    QStringList columns;
    for (const Appearing& look : looks)
        for (const QString& language : languages)
            columns.append(QStringLiteral("%1 %2").arg(QLatin1String(look.word), language));
    QTextStream log(stdout);
    int written = 0;
    int faint = 0;
    int ringless = 0;
    EventWatch watch;
    const QList<Entry> chosen = entriesOf(options);
    for (const Entry& entry : chosen) {
        ContactSheet sheet(entry.states, columns);
        for (const QString& language : languages) {
            L10n::configure(language, {});
            for (const Appearing& look : looks) {
                Appearance::instance().setPreference(look.preference);
                for (const QString& state : entry.states) {
                    GalleryWorkspace workspace;
                    std::unique_ptr<QWidget> screen(entry.build(workspace, state));
                    screen->resize(entry.size);
                    screen->show();
                    settle(watch);
                    const QString name = QStringLiteral("%1-%2-%3-%4.png")
                                             .arg(entry.name, state, QLatin1String(look.word), language);
                    if (options.contrast)
                        faint += reportFaint(name, ContrastCheck::check(screen.get()), log);
                    const QImage shot = screen->grab().toImage();
                    // zlib's fastest level: the pictures are looked at, not
                    // kept, and the default level spent half the run here.
                    if (!shot.save(out.filePath(name), "PNG", fastPng))
                        return -1;
                    // After the picture, which shows the screen as it opens,
                    // with no control reached yet.
                    if (options.focusRings && language == languages.first())
                        ringless += reportRingless(
                            name, FocusRingCensus::ringless(screen.get(), ZazorTokens::focusRing().current()), log);
                    if (options.sheets)
                        sheet.add(state, QStringLiteral("%1 %2").arg(QLatin1String(look.word), language), shot);
                    log << out.filePath(name) << Qt::endl;
                    ++written;
                }
            }
        }
        if (options.sheets &&
            !sheet.compose().save(out.filePath(QStringLiteral("sheets/%1.png").arg(entry.name)), "PNG", fastPng))
            return -1;
    }
    if (faint > 0)
        log << "gallery: " << faint << " texts too faint for what is behind them" << Qt::endl;
    if (ringless > 0)
        log << "gallery: " << ringless << " controls reached with Tab show no focus ring" << Qt::endl;
    if (faint > 0 || ringless > 0)
        return -1;
    return written;
}
