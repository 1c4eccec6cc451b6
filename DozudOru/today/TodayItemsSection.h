#pragma once

#include "DozudOru/items/ItemRow.h"

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class QListView;
class QPushButton;
class QStringListModel;

// A run of item rows in a section of the Today list, painted by the item
// row delegate and as tall as its rows: a click on the check completes or
// reopens the item, anywhere else opens it. A long run is handed over a
// page at a time: the rows shown and how many more there are, with a
// "more" row that asks for the next page (and moves the keyboard focus to
// its first row once it comes), so that a day with thousands of overdue
// tasks holds, lays out and measures only what is on the screen.
class TodayItemsSection : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QList<Item> items;
        QSet<QString> pending;
        QHash<QString, QString> spaceNames;
        QDateTime now;
        // Names the goal a row's task is a step of; none names no goal.
        AppData* data = nullptr;
        // Rows of the run after `items`, which the "more" row asks for.
        qsizetype hidden = 0;

        bool operator==(const Inputs&) const = default;
    };

    TodayItemsSection(const QString& objectName, const Inputs& inputs, std::function<void(const Item&)> toggle,
                      std::function<void(const Item&)> open, QWidget* parent = nullptr,
                      std::function<void()> more = {});

    QListView* list() const { return list_; }
    // The rows the list shows now, and the row that asks for more of them.
    int shownRows() const;
    QPushButton* moreButton() const { return more_; }
    // Shows other rows in place: the same rows in the same order repaint
    // only those that changed; another run of rows replaces the list's rows.
    void setInputs(const Inputs& inputs);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList ids() const;
    bool sameRow(const Inputs& before, qsizetype at, qsizetype now) const;
    void showRows();
    void askMore();
    void fitHeight();

    Inputs inputs_;
    // Each row as made from the inputs: the list asks for a row's size and
    // picture several times, and making one formats its dates in the time zone.
    QList<std::optional<ItemRow>> madeRows_;
    QListView* list_;
    QStringListModel* rows_;
    QPushButton* more_;
    std::function<void()> askMore_;
    // The first row of the page asked for, which takes the focus when it comes.
    int focusRow_ = -1;
};
