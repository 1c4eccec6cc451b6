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
class QStringListModel;
class TodayRowsReach;

// A run of item rows in a section of the Today list, painted by the item
// row delegate and as tall as the whole run: a click on the check completes
// or reopens the item, anywhere else opens it. The list holds the rows as
// far as the Today list's scroll area reaches (TodayRowsReach); the rows
// further down keep their place as blank space and come as a scroll or a
// taller window brings them near. A long run may be handed over in part:
// the first rows and how many follow them, which `reveal` asks for as the
// reach comes to them, so that a day with thousands of overdue tasks holds,
// lays out and measures only what is on the screen.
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
        // Rows of the run after `items`, not handed over yet.
        qsizetype hidden = 0;

        bool operator==(const Inputs&) const = default;
    };

    // `reveal` asks for the run's first `rows` items.
    TodayItemsSection(const QString& objectName, const Inputs& inputs, std::function<void(const Item&)> toggle,
                      std::function<void(const Item&)> open, QWidget* parent = nullptr,
                      std::function<void(qsizetype rows)> reveal = {});

    QListView* list() const { return list_; }
    // The rows the list holds now, the first ones of the run.
    int shownRows() const;
    // Shows other rows in place: the same rows in the same order repaint
    // only those that changed; another run of rows replaces the list's rows.
    void setInputs(const Inputs& inputs);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList ids() const;
    bool sameRow(const Inputs& before, qsizetype at, qsizetype now) const;
    // Holds the rows in reach, and keeps the place of the others.
    void showRows();
    // On the next turn, when the reach passed the rows held.
    void checkReach();
    void fitHeight();
    // Rows wrap their titles to the width: their heights, and the usual one
    // the rows not held yet are reckoned at, follow a new width.
    void fitToWidth();
    void placeUnmade();

    Inputs inputs_;
    // Each row as made from the inputs: the list asks for a row's size and
    // picture several times, and making one formats its dates in the time zone.
    QList<std::optional<ItemRow>> madeRows_;
    QListView* list_;
    QStringListModel* rows_;
    // The place of the rows not held yet.
    QWidget* unmade_;
    TodayRowsReach* reach_;
    std::function<void(qsizetype)> reveal_;
    // How many of the rows handed over the list holds.
    qsizetype made_ = 0;
    // A row's usual height, from the first row.
    int rowHeight_ = 0;
    bool checkQueued_ = false;
};
