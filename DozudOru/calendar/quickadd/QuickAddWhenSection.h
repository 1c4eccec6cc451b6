#pragma once

#include <QtWidgets/QWidget>

class CalendarQuickAddModel;
class FullRowDisclosure;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLocale;
class Reveal;

// When the new item happens: the one-line summary of the time (read from
// the title when it names one, in the accent colour) and, while the title
// names no date, a disclosure with the "Due" and "All day" switches and the
// from and to pickers, which open and close animated as the switches
// change. Moving the start keeps the span's length, at least 15 minutes;
// the end picker offers nothing earlier.
class QuickAddWhenSection : public QWidget {
    Q_OBJECT
public:
    explicit QuickAddWhenSection(CalendarQuickAddModel& model, QWidget* parent = nullptr);

    // The summary line alone, as the compact form shows it.
    static QLabel* whenLine(QWidget* parent = nullptr);
    static void refreshLine(QLabel* line, const CalendarQuickAddModel& model);
    // The pickers' format: the locale's short date and its clock in hours
    // and minutes, without the seconds some short formats carry.
    static QString dateAndClock(const QLocale& locale);

    void refresh();

private:
    QWidget* editor();

    CalendarQuickAddModel& model_;
    QLabel* datedLine_;
    FullRowDisclosure* disclosure_;
    QLabel* disclosureLine_;
    QCheckBox* due_;
    QCheckBox* allDay_;
    QWidget* pickers_;
    // "All day" and the pickers come and go with the default animation.
    Reveal* allDayReveal_;
    Reveal* pickersReveal_;
    QDateTimeEdit* from_;
    QDateTimeEdit* to_;
};
