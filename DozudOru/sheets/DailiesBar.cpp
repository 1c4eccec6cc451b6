/*
 * Paints a one-line button with a symbol, the count of finished dailies and the reward waiting to
 * be claimed. setDailies() stores a copy of the data, and the texts are worked out from it afresh
 * for the size, the painting and the accessible description, so these can't drift apart.
 */
#include "DozudOru/sheets/DailiesBar.h"

#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Dailies.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace dailies_bar {

// The gap between symbol, count and reward; sizeHint() and paintEvent() must use the same one.
constexpr int spacing = 8;

QFont countFont()
{
    QFont font = TypeScale::font(TypeScale::Style::subheadline, QFont::Medium);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont claimFont()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}

} // namespace dailies_bar

DailiesBar::DailiesBar(std::function<void()> onTap, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("dailies.bar"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(L10n::Dailies::title());
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    // Starts without data, which hides the bar until a list with items arrives.
    setDailies(std::nullopt);
}

void DailiesBar::setDailies(const std::optional<Dailies>& dailies)
{
    dailies_ = dailies;
    setVisible(dailies_ && !dailies_->items.isEmpty());
    setAccessibleDescription(countText() + QLatin1Char(' ') + claimableText());
    // New texts can change the width, so the layout has to ask for sizeHint() again besides the
    // repaint.
    updateGeometry();
    update();
}

qint64 DailiesBar::doneCount(const std::optional<Dailies>& dailies)
{
    if (!dailies)
        return 0;
    return std::count_if(dailies->items.cbegin(), dailies->items.cend(), [](const Daily& daily) { return daily.done; });
}

qint64 DailiesBar::claimable(const std::optional<Dailies>& dailies)
{
    qint64 sum = 0;
    if (dailies) {
        for (const Daily& daily : dailies->items)
            sum += daily.done && !daily.claimed ? daily.reward : 0;
    }
    return sum;
}

QString DailiesBar::countText() const
{
    return QStringLiteral("%1/%2").arg(doneCount(dailies_)).arg(dailies_ ? dailies_->items.size() : 0);
}

QString DailiesBar::claimableText() const
{
    const qint64 waiting = claimable(dailies_);
    // Callers treat the empty string as nothing to claim and leave out both text and gap.
    return waiting >= 1 ? QStringLiteral("+%1").arg(waiting) : QString();
}

QSize DailiesBar::sizeHint() const
{
    const QFontMetrics count(dailies_bar::countFont());
    // Adds up the same pieces that paintEvent() draws; the symbol is a square as high as the count
    // font. With a height of 20, a count 30 wide and a reward 25 wide this gives 20 + 8 + 30 + 8 +
    // 25 = 91 before the margins.
    int width = count.height() + dailies_bar::spacing + count.horizontalAdvance(countText());
    if (!claimableText().isEmpty())
        width += dailies_bar::spacing + QFontMetrics(dailies_bar::claimFont()).horizontalAdvance(claimableText());
    return {width + 2 * int(Theme::Space::s), count.height() + 2 * int(Theme::Space::xs)};
}

void DailiesBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(int(Theme::Space::s), 0, -int(Theme::Space::s), 0);
    const QFontMetrics count(dailies_bar::countFont());
    const int symbol = count.height();
    const QColor text = underMouse() ? Theme::primary().current() : Theme::text().current();
    SymbolTable::paint(painter, QRect(area.left(), area.center().y() - symbol / 2, symbol, symbol), u"target", text);
    int x = area.left() + symbol + dailies_bar::spacing;
    painter.setFont(dailies_bar::countFont());
    painter.setPen(text);
    painter.drawText(QRect(x, area.top(), area.right() - x, area.height()), Qt::AlignVCenter | Qt::AlignLeft, countText());
    // Moves past the count as measured in its own font, matching the sum in sizeHint().
    x += count.horizontalAdvance(countText()) + dailies_bar::spacing;
    if (!claimableText().isEmpty()) {
        painter.setFont(dailies_bar::claimFont());
        painter.setPen(Theme::accent().current());
        painter.drawText(QRect(x, area.top(), area.right() - x, area.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         claimableText());
    }
    // Painted last and around the full widget, not the inset area, so the ring lies on top and
    // encloses the content.
    if (FocusRing::shown(*this))
        FocusRing::paint(painter, QRectF(rect()), Theme::Radius::control / 2 + 1);
}
