#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/items/ItemMarks.h"
#include "api/records/Item.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class ItemCardModel;
class MarkDayCell;
class QLabel;
class QToolButton;
class QVBoxLayout;

// How the occurrences of a repeating item went: a month of days coloured
// by their marks, the course and the counts, and for a chosen day one row
// per occurrence to mark it done, skip it or clear the mark. The marks live
// on the service; the section keeps the last loaded month.
class ItemMarksSection : public QWidget {
    Q_OBJECT
public:
    ItemMarksSection(ItemCardModel& model, QWidget* parent = nullptr);

    // ---- Rules ----
    // "2026-3-7": year, month and day without leading zeros.
    static QString dayKey(const QDateTime& instant, const Calendar& calendar);
    // The 42 days of the month grid of `anchor`, from the week's first day.
    static QList<QDateTime> gridDays(const QDateTime& anchor, const Calendar& calendar);
    static bool isUpcoming(const ItemMark& mark, const Item& item);
    static QString courseText(const ItemCourse& course, const QDateTime& now, const Calendar& calendar);
    static QString outcomeLabel(std::optional<ItemMarkOutcome> outcome);

    // ---- State ----
    const QDateTime& anchor() const { return anchor_; }
    const std::optional<ItemMarks>& marks() const { return marks_; }
    bool failed() const { return failed_; }
    const std::optional<QString>& selected() const { return selected_; }
    bool isBusy() const { return busy_; }
    bool saveFailed() const { return saveFailed_; }

    // Shown or hidden by the card; loads while shown.
    void setActive(bool active);
    void shiftMonth(int by);
    void select(const QString& dayKey);
    QCoro::Task<> load();
    void save(const ItemMark& mark, std::optional<ItemMarkOutcome> outcome);

private:
    void restartLoad();
    void refresh();
    void fillRows();
    QWidget* buildLegend();
    // Brings the legend, and the rows of the chosen day above it, into view.
    void revealLegend();
    static QCoro::Task<> runSave(QPointer<ItemMarksSection> self, QDateTime occurrence,
                                 std::optional<ItemMarkOutcome> outcome);

    ItemCardModel& model_;
    Calendar calendar_;
    QDateTime anchor_;
    std::optional<ItemMarks> marks_;
    bool failed_ = false;
    std::optional<QString> selected_;
    bool busy_ = false;
    bool saveFailed_ = false;
    bool active_ = false;
    QString loadKey_;
    quint64 loadGeneration_ = 0;

    QLabel* course_;
    QLabel* status_;
    QWidget* loading_;
    QWidget* month_;
    QLabel* monthTitle_;
    QList<MarkDayCell*> cells_;
    QVBoxLayout* rows_;
    QLabel* summary_;
    QWidget* legend_ = nullptr;
    QLabel* saveError_;
};
