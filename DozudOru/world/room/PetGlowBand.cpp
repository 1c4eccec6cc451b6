/*
 * Centres the given figure in a band of fixed height and paints a radial glow behind it.
 */
#include "DozudOru/world/room/PetGlowBand.h"

#include "design-system/HexColor.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QHBoxLayout>

PetGlowBand::PetGlowBand(QWidget* figure, QWidget* parent) : QWidget(parent), figure_(figure)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(figure, 0, Qt::AlignCenter);
}

void PetGlowBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor glow = HexColor::color(u"#FFE9BE");
    // The same colour at zero alpha, so the glow fades out without turning darker on the way, as
    // it could towards transparent black.
    QColor clear = glow;
    clear.setAlphaF(0);
    QRadialGradient gradient(QPointF(width() * 0.5, height * 0.6), 160);
    gradient.setColorAt(0, glow);
    gradient.setColorAt(1, clear);
    painter.fillRect(rect(), gradient);
}
