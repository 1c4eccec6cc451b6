#include "DozudOru/today/TodayItemsSection.h"

#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/items/ItemRow.h"
#include "DozudOru/goals/GoalStepLines.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/today/TodayRowsReach.h"

#include <QtCore/QStringListModel>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

TodayItemsSection::TodayItemsSection(const QString& objectName, const Inputs& inputs,
                                     std::function<void(const Item&)> toggle, std::function<void(const Item&)> open,
                                     QWidget* parent, std::function<void(qsizetype)> reveal)
    : QWidget(parent), inputs_(inputs), list_(new QListView(this)), rows_(new QStringListModel(this)),
      unmade_(new QWidget(this)), reveal_(std::move(reveal))
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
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
    connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this, &TodayItemsSection::fitToWidth);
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
    unmade_->setObjectName(objectName + QStringLiteral(".unmade"));
    unmade_->hide();
    layout->addWidget(unmade_);
    reach_ = new TodayRowsReach(this, [this] { checkReach(); });
    showRows();
}

int TodayItemsSection::shownRows() const
{
    return rows_->rowCount();
}

QStringList TodayItemsSection::ids() const
{
    QStringList ids;
    ids.reserve(made_);
    for (qsizetype at = 0; at < made_; ++at)
        ids.append(inputs_.items.at(at).id);
    return ids;
}

// The list holds the first row, which tells the rows' usual height, and
// then as many as reach the scroll area's bottom and half a screen beyond;
// the rest of the run keeps its place below them, and the rows beyond
// those handed over are asked for.
void TodayItemsSection::showRows()
{
    const qsizetype handed = inputs_.items.size();
    const qsizetype total = handed + inputs_.hidden;
    qsizetype wanted = std::max<qsizetype>(std::min(made_, handed), std::min<qsizetype>(handed, 1));
    qsizetype reach = 0;
    for (;;) {
        made_ = std::min(wanted, handed);
        const QStringList shown = ids();
        const QStringList held = rows_->stringList();
        if (shown.size() > held.size() && shown.first(held.size()) == held) {
            // Rows that come into reach join the list after those it holds.
            rows_->insertRows(int(held.size()), int(shown.size() - held.size()));
            for (qsizetype at = held.size(); at < shown.size(); ++at)
                rows_->setData(rows_->index(int(at)), shown.at(at));
        } else if (shown != held) {
            rows_->setStringList(shown);
        }
        fitHeight();
        if (rowHeight_ == 0 && made_ > 0)
            rowHeight_ = std::max(list_->sizeHintForRow(0), 1);
        reach = reach_->rowsInReach(made_, list_->height(), rowHeight_, handed);
        if (reach <= made_ || made_ >= handed)
            break;
        wanted = reach;
    }
    placeUnmade();
    reach_->askBeyond(reach, handed, total, reveal_);
}

void TodayItemsSection::placeUnmade()
{
    const qsizetype unmade = inputs_.items.size() + inputs_.hidden - made_;
    unmade_->setFixedHeight(int(std::clamp<qint64>(qint64(unmade) * rowHeight_, 0, QWIDGETSIZE_MAX)));
    unmade_->setVisible(unmade > 0);
}

void TodayItemsSection::fitToWidth()
{
    if (made_ > 0)
        rowHeight_ = std::max(list_->sizeHintForRow(0), 1);
    fitHeight();
    placeUnmade();
}

void TodayItemsSection::checkReach()
{
    if (checkQueued_ || made_ >= inputs_.items.size() + inputs_.hidden)
        return;
    if (reach_->rowsInReach(made_, list_->height(), rowHeight_, inputs_.items.size()) <= made_)
        return;
    checkQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        checkQueued_ = false;
        showRows();
    });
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
    made_ = std::min(made_, inputs_.items.size());
    const QStringList ids = this->ids();
    if (ids != rows_->stringList() || before.items.size() != inputs_.items.size() || before.hidden != inputs_.hidden) {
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
        // The rows the list kept in place draw what they show now.
        if (rows_->rowCount() > 0)
            rows_->dataChanged(rows_->index(0), rows_->index(rows_->rowCount() - 1));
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
