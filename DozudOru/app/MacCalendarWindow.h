#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppData;
class MacViewport;
class Session;

// The one calendar window: the calendar of the published application state
// while it belongs to the session's user; otherwise a placeholder.
class MacCalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit MacCalendarWindow(Session& session, QWidget* parent = nullptr);

    bool showsCalendar() const { return shownFor_ != nullptr; }

private:
    void refresh();

    Session& session_;
    MacViewport* viewport_ = nullptr;
    QPointer<AppData> shownFor_;
};
