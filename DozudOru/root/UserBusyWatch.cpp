/*
 * Filters the events of the whole application and turns them into two signals, without holding any
 * event back. Showing, hiding and destroying a quick add sheet all end in setShown, which keeps
 * the set of open sheets.
 */
#include "DozudOru/root/UserBusyWatch.h"

#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

UserBusyWatch::UserBusyWatch(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

UserBusyWatch::~UserBusyWatch()
{
    // The application object may already be gone when this one is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool UserBusyWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // A key passed on from a widget to its parents is seen again here;
        // saying so more than once costs a listener nothing.
        if (watched->isWidgetType())
            Q_EMIT typed();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (qobject_cast<CalendarQuickAddSheet*>(watched))
            setShown(watched, event->type() == QEvent::Show);
        break;
    default:
        break;
    }
    return false;
}

void UserBusyWatch::setShown(QObject* sheet, bool shown)
{
    // Listeners hear only of changes between none and some: with two sheets open, closing one
    // emits nothing, closing the second emits false.
    const bool before = quickAddOpen();
    if (shown && !quickAdds_.contains(sheet)) {
        quickAdds_.insert(sheet);
        // A destroyed sheet is no longer its own class, so its pointer serves only as a key.
        connect(sheet, &QObject::destroyed, this, [this](QObject* gone) { setShown(gone, false); });
    } else if (!shown && quickAdds_.remove(sheet)) {
        disconnect(sheet, &QObject::destroyed, this, nullptr);
    }
    if (quickAddOpen() != before)
        Q_EMIT quickAddOpenChanged(quickAddOpen());
}
