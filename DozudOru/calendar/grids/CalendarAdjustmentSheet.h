#pragma once

#include "DozudOru/calendar/CalendarAdjustment.h"

#include <QtWidgets/QWidget>

class CalendarModel;
class QButtonGroup;
class QLabel;
class QPushButton;

// Confirms a pending change of an entry's time before it is saved: the
// entry's title and new times and, for a repeating entry, whether this
// occurrence, the following ones or all upcoming ones change. Save sends the
// change with that scope; Cancel drops it. The sheet closes when the model
// reports the save done.
class CalendarAdjustmentSheet : public QWidget {
    Q_OBJECT
public:
    // The scope words, in the order the choice lists them.
    static const QStringList& scopes();

    CalendarAdjustmentSheet(CalendarModel& model, CalendarAdjustment edit, QWidget* parent = nullptr);

private:
    void refresh();

    CalendarModel& model_;
    CalendarAdjustment edit_;
    QButtonGroup* scope_ = nullptr;
    QLabel* failed_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};
