#include "DozudOru/today/TodayTaskCard.h"

#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TodayTaskCard::TodayTaskCard(const QString& objectName, const TodayItemsSection::Inputs& rows, QList<Space> spaces,
                             AppData& data, Actions actions, QWidget* parent)
    : QWidget(parent), rows_(rows), spaces_(std::move(spaces)), data_(data), actions_(std::move(actions)),
      card_(new IslandCard(this))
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
    rebuild();
}

void TodayTaskCard::setInputs(const TodayItemsSection::Inputs& rows, const QList<Space>& spaces)
{
    const QStringList before = shownIds();
    const bool sameSpaces = spaces == spaces_;
    rows_ = rows;
    spaces_ = spaces;
    QStringList now;
    for (const Item& item : rows_.items)
        now.append(item.id);
    // The same tasks keep their rows: only what changed in them repaints.
    if (now == before && sameSpaces) {
        for (qsizetype at = 0; at < taskRows_.size(); ++at)
            taskRows_[at]->setItem(rows_.items.at(at));
        refreshMore();
        return;
    }
    rebuild();
}

QStringList TodayTaskCard::shownIds() const
{
    QStringList ids;
    for (const IslandTaskRow* row : taskRows_)
        ids.append(row->item().id);
    return ids;
}

void TodayTaskCard::rebuild()
{
    qDeleteAll(taskRows_);
    taskRows_.clear();
    const qsizetype count = rows_.items.size();
    for (qsizetype at = 0; at < count; ++at) {
        const Item item = rows_.items.at(at);
        auto* row = new IslandTaskRow(
            data_, item, IslandsKit::whereLine(item, spaces_), at < count - 1,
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
        static_cast<IslandCard*>(card_)->addWidget(row);
        taskRows_.append(row);
    }
    refreshMore();
}

// The link asks for the next page, as many rows as are left up to a page.
void TodayTaskCard::refreshMore()
{
    more_->setVisible(rows_.hidden > 0 && actions_.more);
    more_->setText(L10n::Today::Board::more(QString::number(std::min<qsizetype>(rows_.hidden, TodayRules::dueRowsPage))));
}
