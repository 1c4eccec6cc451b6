#include "DozudOru/today/TodayRowsCard.h"

#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/today/TodayRowsReach.h"
#include "design-system/ui/ShownTogether.h"
#include "platform/async/OneATurn.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace today_rows_card {

// Without a budget of its own a card makes rows for about half a frame a
// turn: a scroll far down a long run comes to its rows over a few turns and
// the window answers in between.
constexpr std::chrono::milliseconds turnBudget{8};

// The cards with rows left to make, served by one run of turns: a turn
// makes rows for one card, so that cards filling at once do not all take
// their time in the same turn, nor in the turn of another piece of work
// (OneATurn). A new row is measured (laid out for the first time) on the
// turn after it was made, at about twice its making.
QList<QPointer<TodayRowsCard>>& waiting()
{
    static QList<QPointer<TodayRowsCard>> cards;
    return cards;
}

bool serving = false;

void serve()
{
    QList<QPointer<TodayRowsCard>>& cards = waiting();
    while (!cards.isEmpty() && !cards.first())
        cards.removeFirst();
    if (cards.isEmpty()) {
        serving = false;
        return;
    }
    const QPointer<TodayRowsCard> card = cards.takeFirst();
    card->placeRows();
    OneATurn::run(QCoreApplication::instance(), &serve);
}

void wait(TodayRowsCard* card)
{
    if (!waiting().contains(card))
        waiting().append(card);
    if (!std::exchange(serving, true))
        OneATurn::run(QCoreApplication::instance(), &serve);
}

// The blank card below the rows made, as high as the rows it stands for.
// The keyboard passes through it: focus that comes to it goes on to the
// row after the last one made, or back to that row.
class Unmade : public QWidget {
public:
    Unmade(std::function<void(bool forward)> focused, QWidget* parent)
        : QWidget(parent), focused_(std::move(focused))
    {
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        focused_(event->reason() != Qt::BacktabFocusReason);
    }

private:
    std::function<void(bool)> focused_;
};

// The widgets of a row that Tab stops at, in the order they were made.
QList<QWidget*> tabStops(QWidget* row)
{
    QList<QWidget*> stops;
    if (row->focusPolicy() & Qt::TabFocus)
        stops.append(row);
    for (QWidget* child : row->findChildren<QWidget*>())
        if (child->focusPolicy() & Qt::TabFocus)
            stops.append(child);
    return stops;
}

// The last stop of a row, or the row itself.
QWidget* lastStop(QWidget* row)
{
    const QList<QWidget*> stops = tabStops(row);
    return stops.isEmpty() ? row : stops.constLast();
}

// Puts the stops of `row` after `after`, one by one: Qt's tab order moves a
// widget that has children of its own without them, and puts what follows
// it before its children.
void chainAfter(QWidget* after, QWidget* row)
{
    for (QWidget* stop : tabStops(row)) {
        QWidget::setTabOrder(after, stop);
        after = stop;
    }
}

}  // namespace today_rows_card

TodayRowsCard::TodayRowsCard(const QString& objectName, std::function<void(qsizetype)> reveal,
                             std::chrono::milliseconds rowsBudget, QWidget* parent, Frame frame, int spacing)
    : QWidget(parent), reveal_(std::move(reveal)), rowsBudget_(rowsBudget),
      card_(frame == Frame::card ? new IslandCard(this) : new QWidget(this))
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card_);
    if (frame == Frame::plain) {
        auto* stack = new QVBoxLayout(card_);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(spacing);
    }
    unmade_ = new today_rows_card::Unmade([this](bool forward) { focusUnmade(forward); }, card_);
    unmade_->setObjectName(objectName + QStringLiteral(".unmade"));
    unmade_->hide();
    stack()->addWidget(unmade_);
    reach_ = new TodayRowsReach(this, [this] { checkReach(); });
}

QVBoxLayout* TodayRowsCard::stack() const
{
    return static_cast<QVBoxLayout*>(card_->layout());
}

QStringList TodayRowsCard::shownKeys() const
{
    return keys_;
}

QWidget* TodayRowsCard::firstStop(QWidget* row) const
{
    const QList<QWidget*> stops = today_rows_card::tabStops(row);
    return stops.isEmpty() ? row : stops.constFirst();
}

// Building a row and laying out its texts is what a card's change costs:
// the rows still shown are kept (the next rows handed over, a list that
// came in whole after its first rows, an island renamed change only what
// differs), and rows beyond the scroll area's reach wait.
void TodayRowsCard::placeRows(qsizetype atLeast)
{
    QHash<QString, QWidget*> kept;
    for (qsizetype at = 0; at < rows_.size(); ++at)
        kept.insert(keys_.at(at), rows_.at(at));
    const std::chrono::milliseconds budget = rowsBudget_.count() > 0 ? rowsBudget_ : today_rows_card::turnBudget;
    QElapsedTimer began;
    began.start();
    bool made = false;
    bool left = false;
    QList<QWidget*> placed;
    QStringList keys;
    const qsizetype count = handedRows();
    const qsizetype total = count + hiddenRows();
    // Until a row was made its height is not known (nor is there a row
    // made before): the reach is counted once the first one is.
    const auto reach = [this, atLeast] { return std::max(rowsInReach(rows_.size()), atLeast); };
    qsizetype inReach = rowHeight_ > 0 ? reach() : -1;
    for (qsizetype at = 0; at < count; ++at) {
        if (inReach < 0 && rowHeight_ > 0)
            inReach = reach();
        if (inReach >= 0 && at >= inReach)
            break;
        const QString key = rowKey(at);
        QWidget* row = kept.take(key);
        if (!row && made && began.elapsed() >= budget.count()) {
            left = true;
            continue;
        }
        // The rows not made yet follow the last one made.
        const bool divider = at < total - 1;
        if (!row || !updateRow(row, at, divider)) {
            delete row;
            row = makeRow(at, divider);
            if (rowHeight_ == 0)
                rowHeight_ = row->sizeHint().height() + stack()->spacing();
            // Shown with the others the card makes this turn.
            ShownTogether::add(card_, row);
            if (!placed.isEmpty())
                today_rows_card::chainAfter(today_rows_card::lastStop(placed.last()), row);
            made = true;
        }
        placed.append(row);
        keys.append(key);
    }
    qDeleteAll(kept);
    QVBoxLayout* stack = this->stack();
    for (qsizetype at = 0; at < placed.size(); ++at) {
        if (stack->indexOf(placed.at(at)) == at)
            continue;
        stack->removeWidget(placed.at(at));
        stack->insertWidget(int(at), placed.at(at));
    }
    rows_ = placed;
    keys_ = keys;
    reserveUnmade();
    // The rest on the next turns, with what the card shows then.
    if (left)
        today_rows_card::wait(this);
}

// The rows made end where the last one shown was laid out, with those made
// since at their own heights.
qsizetype TodayRowsCard::rowsInReach(qsizetype made) const
{
    int bottom = 0;
    for (qsizetype at = std::min(made, rows_.size()); at-- > 0;) {
        const QWidget* row = rows_.at(at);
        if (row->isVisibleTo(card_)) {
            bottom += row->geometry().bottom() + 1;
            break;
        }
        bottom += row->sizeHint().height();
    }
    return reach_->rowsInReach(made, bottom, rowHeight_, handedRows());
}

void TodayRowsCard::reserveUnmade()
{
    const qsizetype hidden = hiddenRows();
    const qsizetype total = handedRows() + hidden;
    const qsizetype unmade = total - rows_.size();
    unmade_->setFixedHeight(int(std::clamp<qint64>(qint64(unmade) * rowHeight_, 0, QWIDGETSIZE_MAX)));
    unmade_->setVisible(unmade > 0);
    if (!rows_.isEmpty())
        QWidget::setTabOrder(today_rows_card::lastStop(rows_.last()), unmade_);
    // Rows in reach beyond those handed over are asked for.
    reach_->askBeyond(rowsInReach(rows_.size()), handedRows(), total, reveal_);
}

void TodayRowsCard::checkReach()
{
    const qsizetype made = rows_.size();
    if (made < handedRows() + hiddenRows() && rowsInReach(made) > made)
        today_rows_card::wait(this);
}

void TodayRowsCard::focusUnmade(bool forward)
{
    const qsizetype made = rows_.size();
    if (!forward) {
        if (made > 0)
            today_rows_card::lastStop(rows_.last())->setFocus(Qt::BacktabFocusReason);
        else
            focusPreviousChild();
        return;
    }
    if (made < handedRows())
        placeRows(made + 1);
    if (rows_.size() > made) {
        QWidget* row = rows_.at(made);
        ShownTogether::show(card_, {row});
        firstStop(row)->setFocus(Qt::TabFocusReason);
        return;
    }
    // The next rows are on their way: the keyboard waits on the card.
    checkReach();
}
