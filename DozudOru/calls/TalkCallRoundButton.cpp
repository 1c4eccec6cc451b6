/*
 * Paints a button whose look comes from fill() and ink(): a colour given through setFill() wins,
 * otherwise the highlighted state decides. declareColours() publishes the same pair outside the
 * painting, so the setters that change a colour call it as well as update(), and it runs again
 * when the appearance changes. The two constructors share setUp() and differ in size: one fixes
 * it, the other leaves it to sizeHint().
 */
#include "DozudOru/calls/TalkCallRoundButton.h"

#include "design-system/Appearance.h"
#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>

namespace talk_call_round_button {

// Around a label: 14 points either side, 32 high.
constexpr int labelPadding = 14;
constexpr int labelHeight = 32;

}  // namespace talk_call_round_button

TalkCallRoundButton::TalkCallRoundButton(const QString& objectName, QSize size, QWidget* parent)
    : QPushButton(parent), size_(size)
{
    setUp(objectName);
    setFixedSize(size);
}

TalkCallRoundButton::TalkCallRoundButton(const QString& objectName, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setUp(objectName);
    setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TalkCallRoundButton::setUp(const QString& objectName)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // In a dialog a push button is otherwise an automatic default, which Return can press while
    // the focus is elsewhere.
    setAutoDefault(false);
    declareColours();
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, [this] { declareColours(); });
}

DynamicColor TalkCallRoundButton::white()
{
    return DynamicColor(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"));
}

DynamicColor TalkCallRoundButton::onStage(const DynamicColor& token)
{
    // The light text stands for both appearances, so a switch to dark leaves the colour as it is.
    return DynamicColor(token.lightText(), token.lightText(), token.opacity());
}

QSize TalkCallRoundButton::sizeHint() const
{
    using namespace talk_call_round_button;
    if (size_)
        return *size_;
    // A label 50 wide gives 50 + 2 * 14 = 78 by 32. A very short or empty one is held at 32, so
    // the capsule never gets narrower than a circle.
    const int width = fontMetrics().horizontalAdvance(text()) + 2 * labelPadding;
    return {std::max(width, labelHeight), labelHeight};
}

void TalkCallRoundButton::setSymbol(const QString& symbol)
{
    if (symbol_ == symbol)
        return;
    symbol_ = symbol;
    update();
}

void TalkCallRoundButton::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    declareColours();
    update();
}

void TalkCallRoundButton::setFill(const DynamicColor& fill, const DynamicColor& ink)
{
    fill_ = fill;
    ink_ = ink;
    declareColours();
    update();
}

DynamicColor TalkCallRoundButton::fill() const
{
    if (fill_)
        return *fill_;
    return highlighted_ ? white() : white().withOpacity(0.15);
}

DynamicColor TalkCallRoundButton::ink() const
{
    if (ink_)
        return *ink_;
    return highlighted_ ? DynamicColor(QStringLiteral("#000000"), QStringLiteral("#000000")) : white();
}

// The palette stores a plain colour, not a DynamicColor, so it has to be written again whenever
// the ink or the appearance changes.
void TalkCallRoundButton::declareColours()
{
    PaintedFill::declare(this, fill());
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, ink().current());
    setPalette(colours);
}

void TalkCallRoundButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? (isDown() ? 0.8 : 1.0) : 0.4);
    // One pixel stays free on each side: a button 32 high has an area 30 high and a radius of 15,
    // which rounds a square into a circle.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = area.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill().current());
    // A given fill (the red of hanging up) can be near the ring's colour: it
    // draws in while the ring shows.
    const bool ring = hasFocus() && keyboardFocus_;
    const QRectF face = ring ? FocusRing::fillRect(area) : area;
    painter.drawRoundedRect(face, face.height() / 2, face.height() / 2);
    if (ring) {
        painter.setOpacity(1);
        FocusRing::paint(painter, area, radius);
    }
    const QColor colour = ink().current();
    // Text wins over a symbol: with a label set, the symbol is not painted.
    if (!text().isEmpty()) {
        painter.setPen(colour);
        painter.setFont(font());
        painter.drawText(area, Qt::AlignCenter, text());
        return;
    }
    // No symbol: something laid over the button (a spinner) shows instead.
    if (symbol_.isEmpty())
        return;
    const int glyph = TypeScale::size(TypeScale::Style::title2);
    const QRectF box(area.center().x() - glyph / 2.0, area.center().y() - glyph / 2.0, glyph, glyph);
    SymbolTable::paint(painter, box, symbol_, colour);
}

void TalkCallRoundButton::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // A click also focuses the button but gives another reason, so it shows no ring. The answer is
    // kept because paintEvent() is not told the reason.
    keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QPushButton::focusInEvent(event);
}

void TalkCallRoundButton::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    QPushButton::focusOutEvent(event);
}
