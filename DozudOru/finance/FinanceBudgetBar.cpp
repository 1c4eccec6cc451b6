/*
 * Paints a budget's progress as two pills, one over the other: the full-width track first, then
 * the fill. Both are drawn from progress_ and the current theme colours at every paint.
 */
#include "DozudOru/finance/FinanceBudgetBar.h"

#include "DozudOru/finance/FinanceText.h"
#include "ZazorKit/finance/FinanceBudgetMath.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

using Components::Schemas::FinanceBudgetLevel;

FinanceBudgetBar::FinanceBudgetBar(Components::Schemas::FinanceBudgetProgress progress, int height, QWidget* parent)
    : QWidget(parent), progress_(std::move(progress)), height_(height)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FinanceBudgetBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(Theme::surface2().current());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // At 45 percent a bar 200 wide gets a share of 0.45 and a fill 90 wide; 130 percent is held to
    // 100 and covers the track.
    const qreal share = FinanceBudgetMath::bar(progress_.percent) / 100.0;
    if (share <= 0)
        return;
    // The colour follows the level stored with the progress, not the percentage.
    QColor fill = FinanceText::financeColors().vivid.current();
    if (progress_.level == FinanceBudgetLevel::warn)
        fill = Theme::warning().current();
    else if (progress_.level == FinanceBudgetLevel::over)
        fill = Theme::danger().current();
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0, 0, width() * share, height()), radius, radius);
}
