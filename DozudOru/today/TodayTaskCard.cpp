#include "DozudOru/today/TodayTaskCard.h"

#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ShownTogether.h"
#include "l10n/generated/Today.h"
#include "platform/async/OneATurn.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace today_task_card {

// The cards with rows left to make, served by one run of turns: a turn
// makes rows for one card, so that cards filling at once do not all take
// their time in the same turn, nor in the turn of another piece of work
// (OneATurn). A new row is measured (laid out for the first time) on the
// turn after it was made, at about twice its making.
QList<QPointer<TodayTaskCard>>& waiting()
{
    static QList<QPointer<TodayTaskCard>> cards;
    return cards;
}

bool serving = false;

void serve()
{
    QList<QPointer<TodayTaskCard>>& cards = waiting();
    while (!cards.isEmpty() && !cards.first())
        cards.removeFirst();
    if (cards.isEmpty()) {
        serving = false;
        return;
    }
    const QPointer<TodayTaskCard> card = cards.takeFirst();
    card->placeRows();
    OneATurn::run(QCoreApplication::instance(), &serve);
}

void wait(TodayTaskCard* card)
{
    if (!waiting().contains(card))
        waiting().append(card);
    if (!std::exchange(serving, true))
        OneATurn::run(QCoreApplication::instance(), &serve);
}

}  // namespace today_task_card

TodayTaskCard::TodayTaskCard(const QString& objectName, const TodayItemsSection::Inputs& rows, QList<Space> spaces,
                             AppData& data, Actions actions, QWidget* parent, std::chrono::milliseconds rowsBudget)
    : QWidget(parent), rows_(rows), spaces_(std::move(spaces)), data_(data), actions_(std::move(actions)),
      card_(new IslandCard(this)), rowsBudget_(rowsBudget)
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(card_);
    more_ = TodaySectionParts::link(objectName + QStringLiteral(".more"), QString(), Theme::primary(),
                                    TypeScale::Style::subheadline, [this] {
                                        if (actions_.more)
                                            actions_.more();
                                    },
                                    this);
    column->addWidget(more_, 0, Qt::AlignLeft);
    placeRows();
}

void TodayTaskCard::setInputs(const TodayItemsSection::Inputs& rows, const QList<Space>& spaces,
                              std::chrono::milliseconds rowsBudget)
{
    rows_ = rows;
    spaces_ = spaces;
    rowsBudget_ = rowsBudget;
    placeRows();
}

QStringList TodayTaskCard::shownIds() const
{
    QStringList ids;
    for (const IslandTaskRow* row : taskRows_)
        ids.append(row->item().id);
    return ids;
}

// Building a row and laying out its texts is what a card's change costs:
// the rows of tasks still shown are kept (a next page, a list that came in
// whole after its first rows, an island renamed change only what differs).
void TodayTaskCard::placeRows()
{
    QHash<QString, IslandTaskRow*> kept;
    for (IslandTaskRow* row : std::as_const(taskRows_))
        kept.insert(row->item().id, row);
    QElapsedTimer began;
    began.start();
    bool made = false;
    bool left = false;
    QList<IslandTaskRow*> placed;
    const qsizetype count = rows_.items.size();
    for (qsizetype at = 0; at < count; ++at) {
        const Item& item = rows_.items.at(at);
        IslandTaskRow* row = kept.take(item.id);
        if (!row && made && rowsBudget_.count() > 0 && began.elapsed() >= rowsBudget_.count()) {
            left = true;
            continue;
        }
        const QString where = IslandsKit::whereLine(item, spaces_);
        const bool divider = at < count - 1;
        if (row && row->item().goalId == item.goalId) {
            row->setItem(item, where, divider);
        } else {
            delete row;
            row = makeRow(item, where, divider);
            // Shown with the others the card makes this turn.
            ShownTogether::add(card_, row);
            made = true;
        }
        placed.append(row);
    }
    qDeleteAll(kept);
    QVBoxLayout* stack = static_cast<IslandCard*>(card_)->stack();
    for (qsizetype at = 0; at < placed.size(); ++at) {
        if (stack->indexOf(placed.at(at)) == at)
            continue;
        stack->removeWidget(placed.at(at));
        stack->insertWidget(int(at), placed.at(at));
    }
    taskRows_ = placed;
    refreshMore();
    // The rest on the next turns, with what the card shows then.
    if (left)
        today_task_card::wait(this);
}

IslandTaskRow* TodayTaskCard::makeRow(const Item& item, const QString& whereLine, bool showsDivider)
{
    return new IslandTaskRow(
        data_, item, whereLine, showsDivider,
        [this, id = item.id] {
            for (const Item& shown : rows_.items)
                if (shown.id == id && actions_.toggle)
                    return actions_.toggle(shown);
        },
        [this, id = item.id] {
            for (const Item& shown : rows_.items)
                if (shown.id == id && actions_.open)
                    return actions_.open(shown);
        },
        card_);
}

// The link asks for the next page, as many rows as are left up to a page.
void TodayTaskCard::refreshMore()
{
    more_->setVisible(rows_.hidden > 0 && actions_.more);
    more_->setText(L10n::Today::Board::more(QString::number(std::min<qsizetype>(rows_.hidden, TodayRules::dueRowsPage))));
}
