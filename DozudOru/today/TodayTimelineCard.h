#pragma once

#include "DozudOru/today/TodayRowsCard.h"

#include "ZazorKit/calendar/TodayTimeline.h"
#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>

#include <chrono>
#include <optional>

class TodayModel;

// The Today board's card of the day's timed rows, one per entry, each with
// its badge ("Now" on a row on now, how soon on the first row next); a row
// opens its entry's page, or the calendar when it has none. It holds the
// whole day and makes rows as they come into view (TodayRowsCard).
class TodayTimelineCard : public TodayRowsCard {
    Q_OBJECT
public:
    // The rows handed over and what their badges and destinations are
    // worked out from.
    struct Inputs {
        // The first rows of `count`.
        QList<TodayTimeline::Entry> entries;
        qsizetype count = 0;
        QList<TodayTimeline::Entry> now;
        std::optional<TodayTimeline::Entry> firstNext;
        QList<Space> spaces;
        QSet<QString> held;
        QDateTime moment;

        bool operator==(const Inputs&) const = default;
    };

    // `reveal` asks for the day's first `rows` entries as the card reaches
    // past those handed over.
    TodayTimelineCard(const QString& objectName, Inputs inputs, TodayModel& model,
                      std::function<void(qsizetype rows)> reveal, QWidget* parent = nullptr,
                      std::chrono::milliseconds rowsBudget = {});

    void setInputs(Inputs inputs, std::chrono::milliseconds rowsBudget = {});

protected:
    qsizetype handedRows() const override { return inputs_.entries.size(); }
    qsizetype hiddenRows() const override { return inputs_.count - inputs_.entries.size(); }
    QString rowKey(qsizetype at) const override;
    bool updateRow(QWidget* row, qsizetype at, bool showsDivider) override;
    QWidget* makeRow(qsizetype at, bool showsDivider) override;

private:
    QString badge(const TodayTimeline::Entry& entry) const;
    QString detail(const TodayTimeline::Entry& entry) const;
    void open(const QString& id) const;

    Inputs inputs_;
    TodayModel& model_;
};
