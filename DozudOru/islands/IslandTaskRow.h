#pragma once

#include "api/records/Item.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class ClampedLabel;
class EnergyFlight;
class IslandTaskCheck;
class PressButton;
class QLabel;
class Calendar;

// The task row of the islands screens: the check square beside an open
// area with the title (at most two lines), a muted where line and the due
// text; a step of a goal names its goal between the title and the where
// line, and that line opens the goal. The check completes or reopens the
// item through `onToggle`; the open area runs `onOpen`. The done look
// follows the application state (an item whose completion is under way
// shows done at once). The embedding screen decides the where line, the
// divider and both actions.
//
// Object names: "item.toggle.<id>", "item.open.<id>", "item.due.<id>",
// "item.goal.<id>".
class IslandTaskRow : public QWidget {
    Q_OBJECT
public:
    IslandTaskRow(AppData& data, Item item, QString whereLine, bool showsDivider, std::function<void()> onToggle,
                  std::function<void()> onOpen, QWidget* parent = nullptr);
    ~IslandTaskRow() override;

    const Item& item() const { return item_; }
    // The item in a newer state (same row identity).
    void setItem(const Item& item);
    // The same, with the where line and divider of its place now (its goal
    // line stays as it was built).
    void setItem(const Item& item, const QString& whereLine, bool showsDivider);
    // The energy animation the embedding screen runs, if any; a completion
    // records its origin at the check.
    void setEnergyFlight(EnergyFlight* flight);

    bool isDone() const;
    bool showsDivider() const { return showsDivider_; }
    IslandTaskCheck* check() const { return check_; }
    PressButton* openButton() const { return open_; }

    // The due text: the item's schedule label, else the label of its due
    // date; empty without a due date.
    static QString dueText(const Item& item, const QDateTime& now, const Calendar& calendar);
    // Late when the due date is before now; the done state plays no part.
    static bool isLate(const Item& item, const QDateTime& now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The open area's title, goal line, where line and due text.
    void buildOpenArea(AppData& data);
    void toggle();
    void refresh();

    QPointer<AppData> data_;
    Item item_;
    QString whereLine_;
    bool showsDivider_;
    std::function<void()> onToggle_;
    std::function<void()> onOpen_;
    QPointer<EnergyFlight> energyFlight_;

    IslandTaskCheck* check_ = nullptr;
    PressButton* open_ = nullptr;
    ClampedLabel* title_ = nullptr;
    ClampedLabel* where_ = nullptr;
    QLabel* due_ = nullptr;
};
