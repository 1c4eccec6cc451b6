#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class CalendarCopyButton;
class CalendarQuickAddModel;
class ClampedLabel;
class QLabel;
class QPushButton;

// What the sheet shows once the item is stored: "Item created", its title,
// the button that opens it, "Attach" while files are still to be sent, the
// last failure, the copy into an outside calendar, and Done.
class QuickAddCreatedView : public QWidget {
    Q_OBJECT
public:
    QuickAddCreatedView(CalendarQuickAddModel& model, std::function<void()> open, std::function<void()> done,
                        QWidget* parent = nullptr);

    void refresh();
    CalendarCopyButton* calendarCopy() const { return copy_; }

private:
    CalendarQuickAddModel& model_;
    ClampedLabel* title_;
    QPushButton* open_;
    QPushButton* attach_;
    QLabel* failure_;
    CalendarCopyButton* copy_;
    QPushButton* done_;
};
