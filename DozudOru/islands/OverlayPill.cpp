/*
 * Draws a rounded, partly transparent plate behind one content widget, in fixed dark colours or in
 * those of the theme. applyColors() sets the palette and asks for a repaint; paintEvent() then
 * works out the plate's colour afresh.
 */
#include "DozudOru/islands/OverlayPill.h"

#include "design-system/Appearance.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

OverlayPill::OverlayPill(bool dark, QWidget* content, QWidget* parent) : QWidget(parent), dark_(dark), content_(content)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    if (content) {
        // Keeps a label on one line, so the pill's fixed size follows the full length of its text.
        if (auto* label = qobject_cast<QLabel*>(content))
            label->setWordWrap(false);
        layout->addWidget(content);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyColors();
    // Tied to this widget, so the connection ends when the pill is deleted.
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &OverlayPill::applyColors);
}

QColor OverlayPill::plateColor() const
{
    if (dark_) {
        QColor black(Qt::black);
        black.setAlphaF(0.6f);
        return black;
    }
    return Theme::background().withOpacity(0.88).current();
}

QColor OverlayPill::contentColor() const
{
    return dark_ ? QColor(Qt::white) : Theme::text().current();
}

void OverlayPill::applyColors()
{
    // Repeats the colours and opacities of plateColor(), 0.6 and 0.88; change them in both places
    // together.
    PaintedFill::declare(this, dark_ ? DynamicColor(QStringLiteral("#000000"), QStringLiteral("#000000"), 0.6)
                                     : Theme::background().withOpacity(0.88));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, contentColor());
    palette.setColor(QPalette::Text, contentColor());
    // Children without a palette of their own inherit this one, which is how the content gets its
    // colour.
    setPalette(palette);
    update();
}

void OverlayPill::paintEvent(QPaintEvent*)
{
    // A moving scene under the pill repaints it with every frame.
    const QColor colour = plateColor();
    // Size, pixel ratio and colour are what the drawing depends on, so they are passed along with
    // it.
    const QPixmap& plate = plate_.picture(size(), devicePixelRatioF(), colour, [&](QPainter& into) {
        into.fillPath(ContinuousRoundedRect::path(QRectF(rect()), OverlayPill::radius), colour);
    });
    QPainter painter(this);
    painter.drawPixmap(0, 0, plate);
}

void OverlayPill::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // setPalette() sends PaletteChange, not StyleChange, so applyColors() does not set itself off
    // again from here.
    if (event->type() == QEvent::StyleChange)
        applyColors();
}
