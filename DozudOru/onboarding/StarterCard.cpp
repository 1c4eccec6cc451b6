/*
 * Draws a selectable card: two labels in a column over a rounded frame whose fill and outline
 * depend on the checked state. A change of that state passes through one hook, which declares the
 * new fill and asks for a repaint; painting then works the same fill out again from the state, so
 * the two have to choose alike.
 */
#include "DozudOru/onboarding/StarterCard.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace starter_card {

constexpr qreal radius = 16;

// The chosen card's tint: the accent at 15 % over the surface, as one colour
// so that the texts on it can be checked against it.
QColor tint(const QColor& surface, const QColor& accent)
{
    // Per channel, in the range 0 to 1: a surface of 1.0 under an accent of 0.2 gives 0.85 + 0.03
    // = 0.88.
    const auto mix = [](float a, float b) { return a * 0.85f + b * 0.15f; };
    return QColor::fromRgbF(mix(surface.redF(), accent.redF()), mix(surface.greenF(), accent.greenF()),
                            mix(surface.blueF(), accent.blueF()));
}

// The tint in both appearances.
DynamicColor chosenFill()
{
    // Each scheme is mixed from its own surface and accent. The name of a colour carries no alpha,
    // and the mix has none.
    const auto in = [](ColorScheme scheme) {
        return tint(Theme::surface().resolve(scheme), Theme::accent().resolve(scheme)).name();
    };
    return DynamicColor(in(ColorScheme::light), in(ColorScheme::dark));
}

}  // namespace starter_card

StarterCard::StarterCard(const QString& name, const QString& subtitle, QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // Checking one card does not uncheck its neighbours; whoever shows several keeps one chosen.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
    setAccessibleDescription(subtitle);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m));
    column->setSpacing(2);
    for (QLabel* label : {ThemedText::label(name, TypeScale::Style::headline, Theme::text()),
                          ThemedText::label(subtitle, TypeScale::Style::caption, Theme::textMuted())}) {
        // Without this the labels would take the clicks meant for the button beneath them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    // Qt calls the hook when the state is set, which has not happened yet; this declares the fill
    // of an unchecked card.
    checkStateSet();
}

QSize StarterCard::sizeHint() const
{
    return layout()->sizeHint();
}

void StarterCard::checkStateSet()
{
    QAbstractButton::checkStateSet();
    PaintedFill::declare(this, isChecked() ? starter_card::chosenFill() : Theme::surface());
    update();
}

void StarterCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    const qreal line = chosen ? 2 : 1;
    // A pen is centred on its path, so the frame moves in by half the line. With 2 pixels on a
    // card 100 wide it runs from 1 to 99 and the stroke covers 0 to 2.
    const QRectF frame = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setBrush(chosen ? starter_card::chosenFill().current() : Theme::surface().current());
    painter.setPen(QPen(chosen ? Theme::accent().current() : Theme::border().current(), line));
    painter.drawRoundedRect(frame, starter_card::radius, starter_card::radius);
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), starter_card::radius);
}
