#include "DozudOru/finance/FinanceBudgetCard.h"

#include "DozudOru/finance/FinanceBudgetBar.h"
#include "DozudOru/finance/FinanceBudgetText.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceBudget;
using Components::Schemas::FinanceBudgetLevel;

namespace finance_budget_card {

// A label on a capsule of the finance tint, painted from the tokens so
// that it follows the appearance.
class TintedBadge : public QLabel {
public:
    TintedBadge(const QString& text, const DynamicColor& tint) : QLabel(text), tint_(tint)
    {
        PaintedFill::declare(this, tint_);
        setContentsMargins(8, 2, 8, 2);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint_.current());
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    const DynamicColor& tint_;
};

// "Saving" on the finance tint.
QWidget* badge()
{
    const auto& colours = FinanceText::financeColors();
    auto* badge = new TintedBadge(L10n::Finance::Budgets::economy(), colours.tint);
    badge->setObjectName(QStringLiteral("finance.budget.badge"));
    ThemedText::apply(badge, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold), colours.ink);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

}  // namespace finance_budget_card

FinanceBudgetCard::FinanceBudgetCard(const FinanceBudget& budget,
                                     const std::optional<Components::Schemas::FinanceOverview>& overview,
                                     bool showsDivider, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), showsDivider_(showsDivider), onOpen_(std::move(onOpen))
{
    const QString title = FinanceBudgetText::title(budget, overview);
    setObjectName(QStringLiteral("finance.budget.") + title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const bool over = budget.progress.level == FinanceBudgetLevel::over;
    const DynamicColor& tone = over ? Theme::danger() : Theme::textMuted();
    const QString& asset = budget.limit.asset;

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* titleLabel = FinanceRows::fittedLabel(title, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), 0.8);
    ThemedText::apply(titleLabel, titleLabel->font(), Theme::text());
    names->addWidget(titleLabel);
    names->addWidget(ThemedText::label(FinanceBudgetText::subtitle(budget), TypeScale::Style::caption, Theme::textMuted()));
    top->addLayout(names, 1);
    if (budget.economy)
        top->addWidget(finance_budget_card::badge(), 0, Qt::AlignTop);
    stack->addLayout(top);
    if (FinanceBudgetText::showsPerDay(budget)) {
        QLabel* perDay = ThemedText::label(
            L10n::Finance::Budgets::perDay(FinanceText::formatFinanceAmount(budget.progress.perDay, asset)),
            TypeScale::Style::title3, Theme::text());
        perDay->setObjectName(QStringLiteral("finance.budget.perDay"));
        perDay->setFont(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold));
        stack->addWidget(perDay);
    }
    stack->addWidget(new FinanceBudgetBar(budget.progress));
    auto* amounts = new QHBoxLayout;
    QLabel* spent = FinanceRows::fittedLabel(
        L10n::Finance::Budgets::spentOf({FinanceText::formatFinanceAmount(budget.progress.spent, asset),
                                         FinanceText::formatFinanceAmount(budget.limit.amount, asset)}),
        TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), 0.8);
    ThemedText::apply(spent, spent->font(), Theme::text());
    amounts->addWidget(spent, 1);
    QLabel* percent = ThemedText::label(QString::number(budget.progress.percent) + u'%', TypeScale::Style::subheadline, tone);
    percent->setObjectName(QStringLiteral("finance.budget.percent"));
    amounts->addWidget(percent);
    stack->addLayout(amounts);
    QLabel* caption = ThemedText::label(FinanceBudgetText::caption(budget), TypeScale::Style::caption, tone);
    caption->setObjectName(QStringLiteral("finance.budget.caption"));
    caption->setWordWrap(true);
    stack->addWidget(caption);
}

void FinanceBudgetCard::paintEvent(QPaintEvent*)
{
    if (showsDivider_) {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
    }
    if (onShown_) {
        // Asked after the paint, so that the model's answer does not
        // rebuild the screen in the middle of drawing it.
        QMetaObject::invokeMethod(this, std::exchange(onShown_, {}), Qt::QueuedConnection);
    }
}

void FinanceBudgetCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (onOpen_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onOpen_();
    QWidget::mouseReleaseEvent(event);
}

void FinanceBudgetCard::keyPressEvent(QKeyEvent* event)
{
    if (onOpen_ && event->key() == Qt::Key_Space) {
        onOpen_();
        return;
    }
    QWidget::keyPressEvent(event);
}
