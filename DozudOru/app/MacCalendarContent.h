#pragma once

#include "design-system/ui/Screen.h"

class AppData;
class EnergyModel;
class HintsModel;
class Session;

// The calendar window once its account check has passed: the calendar
// screen, with the hints loaded when it appears and the energy refreshed
// when it appears and whenever the energy counter moves.
class MacCalendarContent : public Screen {
    Q_OBJECT
public:
    MacCalendarContent(Session& session, AppData& data, QWidget* parent = nullptr);

    HintsModel& hints() const { return *hints_; }
    EnergyModel& energy() const { return *energy_; }

private:
    Session& session_;
    AppData& data_;
    HintsModel* hints_;
    EnergyModel* energy_;
};
