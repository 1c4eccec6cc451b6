#pragma once

#include "api/records/Schedule.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <functional>

class ItemCardModel;
class QCheckBox;
class QVBoxLayout;
class SheetHost;

// The schedule of an item that has more than one time slot on its due
// day: the common slots, for daily and weekly repeats own slots per
// weekday, and exceptions for single dates from today on. Each change
// builds a new schedule from the stored one with one part replaced and
// hands it to the card's model, which checks and saves it; the rows then
// show the stored schedule again. A refused save reports `wrong`.
class ScheduleRows : public QWidget {
    Q_OBJECT
public:
    using Wrong = std::function<void(bool)>;

    ScheduleRows(ItemCardModel& model, Schedule schedule, Wrong wrong, QWidget* parent = nullptr);

    // The stored schedule, passed again after each save.
    void setSchedule(const Schedule& schedule);
    bool perDay() const { return perDay_; }
    void setPerDay(bool on);
    // The add-date sheet's Done: an exception for that day with no slots.
    void addDate(const QDate& day);
    void setDate(const QString& dayKey, const std::optional<QList<ScheduleSlot>>& slots);

private:
    void save(const Schedule& schedule);
    void rebuild();
    void pickDate();

    ItemCardModel& model_;
    Schedule schedule_;
    Wrong wrong_;
    bool perDay_;
    QDateTime pickedDate_;
    QVBoxLayout* rows_;
    SheetHost* dateSheet_ = nullptr;
};
