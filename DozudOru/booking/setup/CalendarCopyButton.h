#pragma once

#include "DozudOru/booking/setup/CalendarCopyTargets.h"
#include "ZazorKit/calendar/CalendarCopy.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QMessageBox;
class QPushButton;
class SheetHost;

// "Add to external calendar": copies an item's or a booking's times into a
// calendar outside the system, once (later changes do not follow). A click
// shows the choices, two for each event: the desktop's calendar (through
// CalendarCopyEditor) or the web calendar's new-event page in the browser.
// With no events the control hides itself.
class CalendarCopyButton : public QWidget {
    Q_OBJECT
public:
    explicit CalendarCopyButton(QList<CalendarCopy> events = {}, QWidget* parent = nullptr);

    const QList<CalendarCopy>& events() const { return events_; }
    void setEvents(const QList<CalendarCopy>& events);
    // Where the desktop copies go; the application's own by default.
    void setTargets(CalendarCopyTargets targets) { targets_ = targets; }

    bool showsChoices() const { return showsChoices_; }
    void setShowsChoices(bool shows);
    const std::optional<CalendarCopy>& selected() const { return selected_; }
    void setSelected(const std::optional<CalendarCopy>& copy);
    // The choices dialog while it is shown.
    QMessageBox* choices() const;

    // The text of an event's choice: the choice, then " · " and the start's
    // short time when there are two events or more.
    static QString choiceText(const QString& choice, const CalendarCopy& event, qsizetype eventCount);
    // Opens the event's page of the web calendar in the browser.
    static void openGoogle(const CalendarCopy& event);

private:
    void showChoices();

    QList<CalendarCopy> events_;
    std::optional<CalendarCopyTargets> targets_;
    bool showsChoices_ = false;
    std::optional<CalendarCopy> selected_;
    QPushButton* button_ = nullptr;
    QPointer<QMessageBox> choices_;
    SheetHost* sheet_ = nullptr;
};
