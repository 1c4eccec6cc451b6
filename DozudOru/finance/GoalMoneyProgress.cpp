#include "DozudOru/finance/GoalMoneyProgress.h"

#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/FinanceBudgetMath.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Goals.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::Goal;

namespace goal_money_progress {

// The saved share on a track, green once the service calls the target reached.
class Bar : public QWidget {
public:
    Bar(qint64 percent, bool complete) : percent_(percent), complete_(complete)
    {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface2().current());
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        if (percent_ <= 0)
            return;
        painter.setBrush(complete_ ? Theme::success().current() : FinanceText::financeColors().vivid.current());
        painter.drawRoundedRect(QRectF(0, 0, width() * percent_ / 100.0, height()), 4, 4);
    }

private:
    qint64 percent_;
    bool complete_;
};

// A pale green box with the question and the button.
class Prompt : public QWidget {
public:
    Prompt(bool busy, std::function<void()> onReach)
    {
        setObjectName(QStringLiteral("goal.money.prompt"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(8);
        QLabel* text = ThemedText::label(L10n::Goals::Money::complete(), TypeScale::Style::subheadline, Theme::text());
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* reach = new QPushButton(L10n::Goals::close());
        reach->setObjectName(QStringLiteral("goal.money.reach"));
        ZazorButtonRoles::set(reach, ZazorButtonRole::primary);
        reach->setEnabled(!busy);
        QObject::connect(reach, &QPushButton::clicked, reach, std::move(onReach));
        row->addWidget(reach, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::success().current();
        fill.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

}  // namespace goal_money_progress

bool GoalMoneyProgress::offersReach(const Goal& goal, bool hasAction)
{
    return goal.money && goal.money->complete && goal.status == Goal::StatusPayload::open && hasAction;
}

GoalMoneyProgress::GoalMoneyProgress(const Goal& goal, std::optional<QString> title, bool busy,
                                     std::function<void()> onReach, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("goal.money"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!goal.money) {
        hide();
        return;
    }
    const auto& money = *goal.money;
    const QString& asset = money.target.asset;
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    if (title) {
        QLabel* name = FinanceRows::fittedLabel(*title, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), 0.8);
        ThemedText::apply(name, name->font(), Theme::text());
        header->addWidget(name, 1);
    } else {
        auto* icon = new QLabel;
        icon->setPixmap(SymbolTable::icon(u"banknote", Theme::text()).pixmap(16, 16));
        header->addWidget(icon);
        QLabel* label = ThemedText::label(L10n::Goals::Money::title(), TypeScale::Style::subheadline, Theme::text());
        label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
        header->addWidget(label, 1);
    }
    const QString target = FinanceText::formatFinanceAmount(money.target.amount, asset);
    QLabel* amount = FinanceRows::fittedLabel(
        money.saved ? L10n::Goals::Money::saved({FinanceText::formatFinanceAmount(*money.saved, asset), target}) : target,
        TypeScale::font(TypeScale::Style::subheadline), 0.8);
    amount->setObjectName(QStringLiteral("goal.money.amountText"));
    ThemedText::apply(amount, amount->font(), Theme::text());
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(amount, 1);
    column->addLayout(header);
    column->addWidget(new goal_money_progress::Bar(FinanceBudgetMath::saved(money), money.complete));
    if (money.missing && !money.missing->isEmpty())
        column->addWidget(ThemedText::label(L10n::Goals::Money::noRate(money.missing->join(QStringLiteral(", "))),
                                            TypeScale::Style::caption, Theme::textMuted()));
    if (!money.saved && !money.accountId && goal.viewer == Goal::ViewerPayload::owner) {
        QLabel* none = ThemedText::label(L10n::Finance::Piggy::noAccount(), TypeScale::Style::caption, Theme::textMuted());
        none->setObjectName(QStringLiteral("goal.money.noAccount"));
        column->addWidget(none);
    }
    if (offersReach(goal, bool(onReach)))
        column->addWidget(new goal_money_progress::Prompt(busy, std::move(onReach)));
}
