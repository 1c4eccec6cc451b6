#include "DozudOru/today/TodayItemsSection.h"

#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/items/ItemRow.h"
#include "DozudOru/goals/GoalStepLines.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "design-system/Theme.h"
#include "l10n/generated/Today.h"

#include <QtCore/QStringListModel>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

TodayItemsSection::TodayItemsSection(const QString& objectName, const Inputs& inputs,
                                     std::function<void(const Item&)> toggle, std::function<void(const Item&)> open,
                                     QWidget* parent, std::function<void()> more)
    : QWidget(parent), inputs_(inputs), list_(new QListView(this)), rows_(new QStringListModel(this)),
      askMore_(std::move(more))
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rows_->setStringList(ids());
    list_->setObjectName(objectName + QStringLiteral(".list"));
    list_->setModel(rows_);
    auto* delegate = new ItemRowDelegate(std::move(toggle), list_);
    if (inputs_.data)
        GoalStepLines::attach(delegate, list_, *inputs_.data);
    delegate->setRowSource([this](const QModelIndex& index) -> std::optional<ItemRow> {
        if (!index.isValid() || index.row() >= inputs_.items.size())
            return std::nullopt;
        madeRows_.resize(inputs_.items.size());
        std::optional<ItemRow>& made = madeRows_[index.row()];
        if (!made) {
            const Item& item = inputs_.items.at(index.row());
            const auto name = inputs_.spaceNames.constFind(item.spaceId);
            made = ItemRow::of(item, inputs_.pending.contains(item.id),
                               name == inputs_.spaceNames.cend() ? std::nullopt : std::optional<QString>(*name),
                               inputs_.now);
        }
        return made;
    });
    list_->setItemDelegate(delegate);
    delegate->offerWindows(list_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    delegate->openRows(list_, [this, open = std::move(open)](const QModelIndex& index) {
        if (index.row() < inputs_.items.size())
            open(inputs_.items.at(index.row()));
    });
    layout->addWidget(list_);
    more_ = TodaySectionParts::link(objectName + QStringLiteral(".more"), QString(), Theme::primary(),
                                    TypeScale::Style::subheadline, [this] { askMore(); }, this);
    layout->addWidget(more_, 0, Qt::AlignLeft);
    showRows();
}

int TodayItemsSection::shownRows() const
{
    return rows_->rowCount();
}

QStringList TodayItemsSection::ids() const
{
    QStringList ids;
    ids.reserve(inputs_.items.size());
    for (const Item& item : inputs_.items)
        ids.append(item.id);
    return ids;
}

void TodayItemsSection::showRows()
{
    const QStringList shown = ids();
    if (shown != rows_->stringList())
        rows_->setStringList(shown);
    const bool more = inputs_.hidden > 0 && askMore_;
    more_->setVisible(more);
    if (more)
        more_->setText(L10n::Today::Board::more(QString::number(std::min<qsizetype>(inputs_.hidden, TodayRules::dueRowsPage))));
    fitHeight();
    // The keyboard goes on from the first row of the page asked for.
    if (focusRow_ >= 0 && focusRow_ < rows_->rowCount()) {
        list_->setCurrentIndex(rows_->index(focusRow_));
        list_->setFocus(Qt::OtherFocusReason);
        focusRow_ = -1;
    }
}

void TodayItemsSection::askMore()
{
    focusRow_ = rows_->rowCount();
    askMore_();
}

// Whether the row at `at` of `before` shows as the row at `now` of the
// current inputs: the same item, pending mark, island name and time.
bool TodayItemsSection::sameRow(const Inputs& before, qsizetype at, qsizetype now) const
{
    const Item& item = inputs_.items.at(now);
    return before.now == inputs_.now && before.items.at(at) == item
        && before.pending.contains(item.id) == inputs_.pending.contains(item.id)
        && before.spaceNames.value(item.spaceId) == inputs_.spaceNames.value(item.spaceId);
}

void TodayItemsSection::setInputs(const Inputs& inputs)
{
    const Inputs before = std::exchange(inputs_, inputs);
    const QStringList ids = this->ids();
    if (ids != rows_->stringList() || before.hidden != inputs_.hidden) {
        // A row checked off leaves the run: the rows that stay keep what
        // was made of them, and the list measures them again for nothing.
        QHash<QString, qsizetype> made;
        for (qsizetype at = 0; at < madeRows_.size() && at < before.items.size(); ++at) {
            if (madeRows_.at(at))
                made.insert(before.items.at(at).id, at);
        }
        QList<std::optional<ItemRow>> kept(inputs_.items.size());
        for (qsizetype now = 0; now < kept.size(); ++now) {
            const auto found = made.constFind(inputs_.items.at(now).id);
            if (found != made.cend() && sameRow(before, *found, now))
                kept[now] = std::move(madeRows_[*found]);
        }
        madeRows_ = std::move(kept);
        showRows();
        return;
    }
    for (int row = 0; row < ids.size(); ++row) {
        if (!sameRow(before, row, row)) {
            if (row < madeRows_.size())
                madeRows_[row].reset();
            rows_->dataChanged(rows_->index(row), rows_->index(row));
        }
    }
}

void TodayItemsSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Row heights follow the width alone; the section's own height change
    // (which fitting makes) needs no second pass over every row.
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

// The section grows with its rows; the Today list scrolls as a whole.
void TodayItemsSection::fitHeight()
{
    int height = 0;
    for (int row = 0; row < rows_->rowCount(); ++row)
        height += list_->sizeHintForRow(row);
    list_->setFixedHeight(height + 2 * list_->frameWidth());
}
