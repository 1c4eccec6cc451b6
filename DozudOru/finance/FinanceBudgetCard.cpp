/*
 * Builds the row that shows one budget from labels, a bar and an optional badge, and lets it act
 * as a button. The constructor reads the budget once and fills the labels; no method refills them,
 * so a changed budget calls for a new card. The card itself paints just the divider and the focus
 * ring, while its children draw the rest. A left click or Space runs the callback handed in.
 */
#include "DozudOru/finance/FinanceBudgetCard.h"

#include "DozudOru/finance/FinanceBudgetBar.h"
#include "DozudOru/finance/FinanceBudgetText.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Finance.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceBudget;
using Components::Schemas::FinanceBudgetLevel;

namespace finance_budget_card {

// A label on a capsule of the finance tint with a symbol before its text,
// both in the ink, painted from the tokens so that they follow the
// appearance.
class TintedBadge : public QLabel {
public:
    // The badge keeps references to both colours and the bare symbol pointer, so whatever is
    // passed here has to outlive it.
    TintedBadge(const QString& text, const char16_t* symbol, const DynamicColor& tint, const DynamicColor& ink)
        : QLabel(text), symbol_(symbol), tint_(tint), ink_(ink)
    {
        PaintedFill::declare(this, tint_);
        makeRoom();
    }

protected:
    // The symbol is sized from the font, so the margin is worked out again whenever the font
    // changes; otherwise a larger font set after construction would push the symbol into the text.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            makeRoom();
        QLabel::changeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint_.current());
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
        const int size = symbolSize();
        SymbolTable::paint(painter, QRectF(8, (height() - size) / 2.0, size, size), symbol_, ink_.current());
        // QLabel opens its own painter on this widget, and a widget takes one painter at a time,
        // so this one ends first. The text then lands on top of the capsule.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    // With a font 16 high the symbol is 14 wide and spans 8 to 22; makeRoom() then sets a left
    // margin of 26, which leaves a gap of 4 before the text.
    int symbolSize() const { return fontMetrics().height() - 2; }
    // The symbol stands in the leading padding, before the text.
    void makeRoom() { setContentsMargins(8 + symbolSize() + 4, 2, 8, 2); }

    const char16_t* symbol_;
    const DynamicColor& tint_;
    const DynamicColor& ink_;
};

// "Saving" with its leaf on the finance tint, never compressed.
QWidget* badge()
{
    const auto& colours = FinanceText::financeColors();
    auto* badge = new TintedBadge(L10n::Finance::Budgets::economy(), u"leaf", colours.tint, colours.ink);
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
    // The object name contains the shown title, so it changes with the title, and two budgets with
    // the same title share it.
    setObjectName(QStringLiteral("finance.budget.") + title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Only the over level colours the percentage and the caption; at the warn level they stay
    // muted and the bar alone shows the warning.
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
    auto* titleLabel = new ElidedLabel(title);
    ThemedText::apply(titleLabel, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), Theme::text());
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
        // This replaces the font the label was made with by a heavier one with digits of equal
        // width.
        perDay->setFont(MonospacedDigits::of(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold)));
        stack->addWidget(perDay);
    }
    stack->addWidget(new FinanceBudgetBar(budget.progress));
    auto* amounts = new QHBoxLayout;
    QLabel* spent = FinanceRows::fittedLabel(
        L10n::Finance::Budgets::spentOf({FinanceText::formatFinanceAmount(budget.progress.spent, asset),
                                         FinanceText::formatFinanceAmount(budget.limit.amount, asset)}),
        MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold)), 0.8);
    // The label's own font is handed back so that its size and digits stay as fitted and the call
    // adds just the theme colour.
    ThemedText::apply(spent, spent->font(), Theme::text());
    amounts->addWidget(spent, 1);
    // The percentage is printed as it came, so an overspent budget can read 130% beside a bar that
    // stops at full.
    QLabel* percent = ThemedText::label(QString::number(budget.progress.percent) + u'%', TypeScale::Style::subheadline, tone);
    percent->setFont(MonospacedDigits::of(percent->font()));
    percent->setObjectName(QStringLiteral("finance.budget.percent"));
    amounts->addWidget(percent);
    stack->addLayout(amounts);
    QLabel* caption = ThemedText::label(FinanceBudgetText::caption(budget), TypeScale::Style::caption, tone);
    caption->setFont(MonospacedDigits::of(caption->font()));
    caption->setObjectName(QStringLiteral("finance.budget.caption"));
    caption->setWordWrap(true);
    stack->addWidget(caption);
}

// Runs before the children paint, so the labels and the bar lie over the divider and the ring. The
// divider takes the bottom pixel row and is filled before antialiasing is switched on.
void FinanceBudgetCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (showsDivider_)
        painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
    if (FocusRing::shown(*this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        FocusRing::paint(painter, QRectF(rect()), Theme::Radius::control / 2 + 1);
    }
}

void FinanceBudgetCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The release has to fall inside the card, so dragging off before letting go cancels the
    // click: on a card 300 wide, a release at x 310 opens nothing.
    if (onOpen_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onOpen_();
    QWidget::mouseReleaseEvent(event);
}

void FinanceBudgetCard::keyPressEvent(QKeyEvent* event)
{
    // Space ends here once it has opened the budget. Other keys, and Space on a card without a
    // callback, go on to the base class, which leaves them for the parent.
    if (onOpen_ && event->key() == Qt::Key_Space) {
        onOpen_();
        return;
    }
    QWidget::keyPressEvent(event);
}
