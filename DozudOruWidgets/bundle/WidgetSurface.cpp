/*
 * Keeps one widget's face up to date. reload builds the timeline and notes the snapshot file's
 * stamp, then showCurrent draws the entry for now and sets the wake timer for the next change.
 * File notices pass through the settle timer and lead to reload only if the stamp differs.
 */
#include "DozudOruWidgets/bundle/WidgetSurface.h"

#include "DozudOruWidgets/intents/WidgetReloads.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

WidgetSurface::WidgetSurface(const WidgetDescription& widget, WidgetFamily family, std::optional<QString> folder,
                             QWidget* parent)
    : QWidget(parent), widget_(widget), family_(family), folder_(std::move(folder)),
      now_([] { return QDateTime::currentDateTimeUtc(); })
{
    setObjectName(widget.kind);
    setFixedSize(WidgetFamilies::size(family));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, &WidgetSurface::showCurrent);
    // A write replaces the file and touches the lock beside it: wait for the
    // folder to settle, then look whether the file itself changed.
    settle_.setSingleShot(true);
    // Each further notice restarts the wait, so a burst of them leads to one check, 150 ms after
    // the last.
    settle_.setInterval(150);
    connect(&settle_, &QTimer::timeout, this, &WidgetSurface::fileMaybeChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&WidgetReloads::shared(), &WidgetReloads::reloadRequested, this, &WidgetSurface::reload);
    if (folder_)
        watcher_.addPath(*folder_);
    reload();
}

void WidgetSurface::reload()
{
    timeline_ = widget_.timeline(now_(), Calendar::current(), folder_);
    ++builds_;
    watchFile();
    showCurrent();
}

void WidgetSurface::showCurrent()
{
    const QDateTime now = now_();
    // The wake timer ends here as well, so a timeline that has run out is replaced before an entry
    // is picked from it.
    if (now >= timeline_.reloadAfter) {
        timeline_ = widget_.timeline(now, Calendar::current(), folder_);
        ++builds_;
    }
    // The old face goes first, so the layout holds only one.
    delete face_;
    face_ = widget_.view(timeline_.entryAt(now), family_);
    layout()->addWidget(face_);
    nextChange_ = timeline_.nextChange(now);
    // A moment already past gives 0 and fires at once. One 30 hours away is cut to 24 hours, which
    // fits an int; the early wake redraws and sets the timer again.
    wake_.start(int(std::clamp<qint64>(now.msecsTo(nextChange_), 0, 24 * 3600 * 1000)));
    Q_EMIT redrawn();
}

void WidgetSurface::watchFile()
{
    if (!folder_)
        return;
    const QString path = QDir(*folder_).filePath(WidgetFiles::snapshotFileName);
    seen_ = FileStamp::of(path);
    // Qt stops watching a file once it is removed, so a replaced file has to be added again after
    // each reload.
    if (seen_.size >= 0 && !watcher_.files().contains(path))
        watcher_.addPath(path);
}

void WidgetSurface::fileMaybeChanged()
{
    if (!folder_)
        return;
    // The folder also reports changes to other files, which leave this stamp as it was.
    if (FileStamp::of(QDir(*folder_).filePath(WidgetFiles::snapshotFileName)) == seen_)
        return;
    reload();
}

void WidgetSurface::changeEvent(QEvent* event)
{
    // The faces take their colours when built: a new appearance builds them again.
    if (event->type() == QEvent::PaletteChange && face_)
        showCurrent();
    QWidget::changeEvent(event);
}
