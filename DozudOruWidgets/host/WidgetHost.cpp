/*
 * Owns the widget windows and mirrors them in the settings. restore reads the saved list and
 * passes each entry to add, which makes, places and connects a window. Later changes, additions
 * and removals each write the whole list again through save.
 */
#include "DozudOruWidgets/host/WidgetHost.h"

#include "DozudOruWidgets/WidgetProvider.h"
#include "DozudOruWidgets/host/WidgetWindow.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "platform/settings/SettingsWrite.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

WidgetHost::WidgetHost(WidgetProvider& provider, QObject* parent) : QObject(parent), provider_(provider) {}

WidgetHost::~WidgetHost()
{
    // The windows have no parent widget, so nothing else deletes them.
    qDeleteAll(windows_);
}

void WidgetHost::restore()
{
    // add ends in save. Without this flag the first restored window would overwrite the list while
    // the rest is still being read.
    restoring_ = true;
    QSettings settings;
    const int count = settings.beginReadArray(QStringLiteral("widgets"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        add(settings.value(QStringLiteral("kind")).toString(), settings.value(QStringLiteral("family")).toString(),
            settings.value(QStringLiteral("position")).toPoint());
    }
    settings.endArray();
    // The mark tells a first start from a list the user has emptied, which stays empty.
    if (count == 0 && !settings.contains(QStringLiteral("started")))
        add(WidgetShared::todayKind, QStringLiteral("medium"));
    settings.setValue(QStringLiteral("started"), true);
    SettingsWrite::syncWhole(settings);
    restoring_ = false;
    // An entry whose widget could not be made is not in windows_, so this write drops it.
    save();
}

WidgetWindow* WidgetHost::add(const QString& kind, const QString& family, const std::optional<QPoint>& at)
{
    QString size = family;
    const QStringList sizes = provider_.families(kind);
    if (sizes.isEmpty())
        return nullptr;
    if (!sizes.contains(size))
        size = sizes.first();
    auto* window = new WidgetWindow(provider_, kind, size);
    if (!window->hasContent()) {
        delete window;
        return nullptr;
    }
    if (at) {
        window->move(*at);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // New widgets line up from the top right corner of the desktop.
        const QRect area = screen->availableGeometry();
        // On an area 1920 wide starting at 0, 0, a window 300 wide gets x = 1919 - 300 - 24 =
        // 1595. With two windows already there, y is 24 + 80 = 104.
        window->move(area.right() - window->width() - 24, area.top() + 24 + int(windows_.size()) * 40);
    }
    connect(window, &WidgetWindow::changed, this, &WidgetHost::save);
    connect(window, &WidgetWindow::removeRequested, this, [this, window] { remove(window); });
    connect(window, &WidgetWindow::addRequested, this, [this](const QString& next) { add(next, QStringLiteral("small")); });
    connect(window, &WidgetWindow::quitRequested, qApp, &QCoreApplication::quit);
    // Listed before it is shown, since from here on its signals lead to save, which must find it
    // in the list.
    windows_ << window;
    window->show();
    save();
    return window;
}

void WidgetHost::remove(WidgetWindow* window)
{
    windows_.removeAll(window);
    // The request comes from the window's own menu, whose call is still running, so the deletion
    // waits for the event loop.
    window->deleteLater();
    save();
    if (windows_.isEmpty())
        QCoreApplication::quit();
}

void WidgetHost::save() const
{
    if (restoring_)
        return;
    QSettings settings;
    // The size is written even when it is 0, and restore reads no further than it.
    settings.beginWriteArray(QStringLiteral("widgets"), int(windows_.size()));
    for (int i = 0; i < windows_.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("kind"), windows_[i]->kind());
        settings.setValue(QStringLiteral("family"), windows_[i]->family());
        settings.setValue(QStringLiteral("position"), windows_[i]->pos());
    }
    settings.endArray();
    // Whole or not at all: on a full disk the layout written before stays.
    SettingsWrite::syncWhole(settings);
}
