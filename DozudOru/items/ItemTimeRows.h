#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class ClockButton;
class ItemCardModel;
class QLabel;
class QPushButton;
class ScheduleRows;

// The time of day of an item with a due date, under the card's due row: a
// range within the due day ("from" and "to", the end being the due time),
// or, once the item has a schedule, the schedule rows. Nothing for an item
// without a due date. Every edit goes straight to the card's model; a
// refused one shows one red line and the stored times stay.
class ItemTimeRows : public QWidget {
    Q_OBJECT
public:
    explicit ItemTimeRows(ItemCardModel& model, QWidget* parent = nullptr);

    bool wrong() const { return wrong_; }
    void setWrong(bool wrong);

private:
    void refresh();
    void commit(bool from, const std::optional<QString>& clock);

    ItemCardModel& model_;
    bool wrong_ = false;
    std::optional<QDateTime> seenStart_;
    std::optional<QDateTime> seenDue_;
    QWidget* range_;
    ClockButton* from_;
    ClockButton* to_;
    QLabel* dueDay_;
    QPushButton* noInterval_;
    QPushButton* addSlot_;
    QPointer<ScheduleRows> schedule_;
    QLabel* error_;
};
