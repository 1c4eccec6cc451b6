#pragma once

#include "ZazorKit/routes/Route.h"
#include "design-system/ui/NavigationStack.h"
#include "design-system/ui/Screen.h"

#include <memory>

class AppData;
class EnergyModel;
class HintsModel;
class Session;

// The calendar window once its account check has passed: the calendar
// screen, with the hints loaded when it appears and the energy refreshed
// when it appears and whenever the energy counter moves. What the calendar
// opens (an entry, an event, the bookings, a list) is pushed on the
// window's own navigation stack, never on the main window's.
class MacCalendarContent : public Screen {
    Q_OBJECT
public:
    MacCalendarContent(Session& session, AppData& data, QWidget* parent = nullptr);

    HintsModel& hints() const { return *hints_; }
    EnergyModel& energy() const { return *energy_; }
    const QList<Route>& path() const { return stack_->path(); }

protected:
    void appear() override;

private:
    Session& session_;
    AppData& data_;
    HintsModel* hints_;
    EnergyModel* energy_;
    std::unique_ptr<NavigationStack<Route>> stack_;
};
