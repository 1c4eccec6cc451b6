#pragma once

#include <QtCore/QObject>

class AppData;
class SheetHost;
class QWidget;

// The two sheets the habits screen and the Today card open: a habit's card
// and the form of a new habit.
class HabitSheets : public QObject {
    Q_OBJECT
public:
    HabitSheets(AppData& data, QWidget* anchor);

    void openCard(const QString& habitId);
    void create();
    // The identity of the sheet shown ("habit:<id>", "habit:new"), empty for none.
    QString shown() const;

private:
    AppData& data_;
    SheetHost* host_;
};
