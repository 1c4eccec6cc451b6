#pragma once

#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayRowsCard.h"

#include "api/records/Space.h"

#include <chrono>
#include <functional>

class IslandTaskRow;

// A card of the Today board's tasks: one island task row per item, with
// the island and place it lies in under its title and no divider under the
// last row. It holds the whole run and makes rows as they come into view
// (TodayRowsCard); a task shown before keeps its row.
class TodayTaskCard : public TodayRowsCard {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const Item&)> toggle;
        std::function<void(const Item&)> open;
        // Asks for the run's first `rows` tasks, when the card comes to show
        // more than it was handed of a run handed over in part (`hidden`).
        std::function<void(qsizetype rows)> reveal;
    };

    TodayTaskCard(const QString& objectName, const TodayItemsSection::Inputs& rows, QList<Space> spaces, AppData& data,
                  Actions actions, QWidget* parent = nullptr, std::chrono::milliseconds rowsBudget = {});

    void setInputs(const TodayItemsSection::Inputs& rows, const QList<Space>& spaces,
                   std::chrono::milliseconds rowsBudget = {});
    // The ids of the tasks shown, in their order (those whose rows are made).
    QStringList shownIds() const { return shownKeys(); }

protected:
    qsizetype handedRows() const override { return rows_.items.size(); }
    qsizetype hiddenRows() const override { return rows_.hidden; }
    QString rowKey(qsizetype at) const override;
    bool updateRow(QWidget* row, qsizetype at, bool showsDivider) override;
    QWidget* makeRow(qsizetype at, bool showsDivider) override;
    QWidget* firstStop(QWidget* row) const override;

private:
    TodayItemsSection::Inputs rows_;
    QList<Space> spaces_;
    AppData& data_;
    Actions actions_;
};
