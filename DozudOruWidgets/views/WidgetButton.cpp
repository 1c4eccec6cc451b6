#include "DozudOruWidgets/views/WidgetButton.h"

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QDebug>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QToolTip>

#include <cmath>
#include <exception>

WidgetButton::WidgetButton(const QString& text, const Look& look, std::function<void()> action, QWidget* parent)
    : QPushButton(text, parent), look_(look), action_(std::move(action)), fullText_(text), padX_(look.padX)
{
    setFont(look.font);
    setFlat(true);
    // Checks of the text on the face read the fill and the label's colour
    // from here, since the paint event draws both itself.
    const QString fill = look.fill.name(QColor::HexRgb);
    PaintedFill::declare(this, DynamicColor(fill, fill, look.fill.alphaF()));
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, look.text);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] { trigger(); });
}

int WidgetButton::labelWidth(const QString& label) const
{
    // In the font the label is painted in, rounded up.
    return int(std::ceil(QFontMetricsF(look_.font).horizontalAdvance(label)));
}

QSize WidgetButton::sizeHint() const
{
    const QFontMetrics metrics(look_.font);
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + (text().isEmpty() ? 0 : 4);
    const int content = std::max(metrics.height(), icon().isNull() ? 0 : iconSize().height());
    return QSize(2 * padX_ + iconRoom + labelWidth(fullText_), 2 * look_.padY + content);
}

QSize WidgetButton::minimumSizeHint() const
{
    const QSize full = sizeHint();
    if (fullText_.isEmpty())
        return full;
    return QSize(std::min(full.width(), 2 * padX_ + labelWidth(QStringLiteral("W…"))), full.height());
}

void WidgetButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    if (fullText_.isEmpty())
        return;
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + 4;
    const int room = width() - 2 * padX_ - iconRoom;
    // The whole label when the room its size hint asked for is there: the
    // ellipsis's own measure, in fractions of a pixel, can fall short of it.
    const QString shown = room >= labelWidth(fullText_)
                              ? fullText_
                              : QFontMetrics(look_.font).elidedText(fullText_, Qt::ElideRight, std::max(0, room));
    if (shown != text())
        setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}

void WidgetButton::paintEvent(QPaintEvent*)
{
    // A disabled button fades its fill to half and its label to about half.
    QColor fill = look_.fill;
    QColor ink = look_.text;
    if (!isEnabled()) {
        fill.setAlpha(fill.alpha() / 2);
        ink.setAlpha(140);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const double radius = std::min<double>(look_.radius, height() / 2.0);
    // Reached with the keyboard, the fill draws itself further in, inside
    // the ring round the button's edge.
    const bool ring = FocusRing::shown(*this);
    const QRectF face = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
    const double faceRadius = ring ? FocusRing::fillRadius(radius) : radius;
    painter.drawRoundedRect(face, faceRadius, faceRadius);
    const QRect inner = rect().adjusted(padX_, look_.padY, -padX_, -look_.padY);
    const QSize iconSize = icon().isNull() ? QSize() : this->iconSize();
    const int gap = icon().isNull() || text().isEmpty() ? 0 : 4;
    const int textWidth = QFontMetrics(look_.font).horizontalAdvance(text());
    const int total = iconSize.width() + gap + textWidth;
    int x = look_.align & Qt::AlignLeft ? inner.left() : inner.left() + (inner.width() - total) / 2;
    if (!icon().isNull()) {
        const QRect iconRect(QPoint(x, rect().center().y() - iconSize.height() / 2 + 1), iconSize);
        icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        x += iconSize.width() + gap;
    }
    painter.setFont(look_.font);
    painter.setPen(ink);
    painter.drawText(QRect(x, inner.top(), inner.right() - x + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (ring)
        FocusRing::paint(painter, QRectF(rect()), radius);
}

bool WidgetButton::trigger()
{
    if (!isEnabled() || !action_)
        return false;
    try {
        action_();
        return true;
    } catch (const std::exception& error) {
        // A widget whose actions the system runs leaves a failure to the
        // system's own report and only keeps its face. This desktop's
        // widgets are shown by our own host, where nothing would report it:
        // the tooltip says it in the system's place.
        qWarning() << "widget action failed:" << error.what();
        setToolTip(L10n::string(QStringLiteral("widgets.actions.failed")));
        if (isVisible())
            QToolTip::showText(QCursor::pos(), toolTip(), this);
        return false;
    }
}
