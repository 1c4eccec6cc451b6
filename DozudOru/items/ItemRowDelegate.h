#pragma once

#include "DozudOru/items/ItemRow.h"
#include "ZazorKit/routes/Route.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>
#include <optional>

class EnergyFlight;
class QAbstractItemView;
class QVariantAnimation;
struct MenuAction;

// Paints ItemRow rows and handles their check: a click on the check circle
// first notes the circle's centre as the start of the energy flight (only
// when it completes an item and a flight is installed), then runs the
// toggle. The row changes nothing itself; it follows the item it is given.
class ItemRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The row of an index; none for rows this delegate does not paint.
    using RowSource = std::function<std::optional<ItemRow>(const QModelIndex&)>;
    using Toggle = std::function<void(const Item&)>;

    // Paints the rows that the source set with setRowSource gives.
    explicit ItemRowDelegate(Toggle onToggle, QObject* parent = nullptr);

    void setRowSource(RowSource source) { source_ = std::move(source); }
    // The line of a row whose item is a step of a goal (none: no line), and
    // what a click on that line does with the goal's id.
    using GoalLine = std::function<std::optional<QString>(const QString& goalId)>;
    void setGoalLines(GoalLine line, std::function<void(const QString& goalId)> open);
    void setEnergyFlight(EnergyFlight* flight);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Presses the check of a row drawn in `rect` of `viewport`.
    void pressCheck(const ItemRow& row, const QRect& rect, QWidget* viewport);

    // The row's context menu entry "Open in New Window", which opens the
    // item's window through `openWindow` (the application's route windows
    // when none is given).
    static MenuAction openWindowAction(const Item& item, std::function<void(const Route&)> openWindow = {});
    // A right click on a row of `view` offers to open its item in a window.
    void offerWindows(QAbstractItemView* view);
    // A click on a row of `view` runs `open`; a click that pressed the
    // row's check or its goal line did its own work and opens nothing.
    void openRows(QAbstractItemView* view, std::function<void(const QModelIndex&)> open);

    // The row `index` shows; none for rows this delegate does not paint.
    std::optional<ItemRow> rowOf(const QModelIndex& index) const;

private:

    Toggle onToggle_;
    // A new width of the view's rows is waiting to be laid out.
    bool relayoutQueued_ = false;
    RowSource source_;
    GoalLine goalLine_;
    std::function<void(const QString&)> openGoal_;
    QPointer<EnergyFlight> flight_;
    // A row whose done state changed since it was last painted replaces its
    // check's symbol: the done state each item was painted with, and the
    // replaces under way.
    std::optional<double> checkTurn(const ItemRow& row, const QWidget* widget) const;
    mutable QHash<QString, bool> paintedDone_;
    mutable QHash<QString, QPointer<QVariantAnimation>> turns_;
    // The row whose check or goal line the latest release pressed: the list
    // reports that release as a click right after this delegate took it.
    QPersistentModelIndex pressed_;
};
