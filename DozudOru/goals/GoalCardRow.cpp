/*
 * Builds a pressable list row from a goal: a badge on the left and, in a column beside it, the
 * elided title and details with an optional bar. All of it is computed from the goal at
 * construction, so a changed goal needs a new row. The press action goes to PressButton; the paint
 * handler here adds just the divider.
 */
#include "DozudOru/goals/GoalCardRow.h"

#include "DozudOru/goals/BeaconBadge.h"
#include "DozudOru/goals/ContributionBar.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/goals/GoalRules.h"
#include "ZazorKit/goals/GoalText.h"
#include "design-system/Theme.h"
#include "design-system/ui/ElidedLabel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

GoalCardRow::GoalCardRow(const Components::Schemas::Goal& goal, const QList<FamilyCircle>& circles, bool showsDivider,
                         std::function<void()> onOpen, QWidget* parent)
    : PressButton(std::move(onOpen), parent),
      showsDivider_(showsDivider),
      title_(new ElidedLabel(GoalText::title(goal, circles))),
      meta_(new ElidedLabel(GoalText::meta(goal, circles)))
{
    setObjectName(QStringLiteral("goal.card.") + goal.id);
    setAccessibleName(title_->text());
    setAccessibleDescription(meta_->text());
    title_->setObjectName(QStringLiteral("goal.card.title"));
    meta_->setObjectName(QStringLiteral("goal.card.meta"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), Theme::text());
    ThemedText::apply(meta_, TypeScale::Style::caption, Theme::textMuted());

    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    row->addWidget(new BeaconBadge(GoalRules::beaconStage(goal), content), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(int(Theme::Space::xs));
    column->addWidget(title_);
    column->addWidget(meta_);
    auto* bar = new ContributionBar(goal, content);
    // Not yet in a layout, an empty bar can be deleted at once; the column then holds just the two
    // texts.
    if (!bar->isEmpty())
        column->addWidget(bar);
    else
        delete bar;
    // Adding the column makes content the parent of both labels, which had none until here.
    row->addLayout(column, 1);
    setLabel(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString GoalCardRow::titleText() const
{
    return title_->text();
}

QString GoalCardRow::metaText() const
{
    return meta_->text();
}

void GoalCardRow::paintEvent(QPaintEvent*)
{
    if (!showsDivider_)
        return;
    QPainter painter(this);
    // The divider is the row's bottom pixel line: at a height of 64, y = 63.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
}
