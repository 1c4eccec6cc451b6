#pragma once

#include "DozudOru/app/EmptyScreen.h"

// The calendar screen, over a navigation path of its window or tab.
class CalendarView : public EmptyScreen {
    Q_OBJECT
public:
    explicit CalendarView(QWidget* parent = nullptr);
};
