#include "DozudOru/talk/composer/TalkAiMascot.h"

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/Theme.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

TalkAiMascot::TalkAiMascot(QWidget* parent) : QWidget(parent)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TalkAiMascot::paintEvent(QPaintEvent*)
{
    // The figure drawn once into a picture of its own, then every pixel it
    // covers takes the accent: a mark of one colour, whatever the figure's.
    const QSizeF design = VovuvadoFigure::designSize;
    const double scale = std::min(width() / design.width(), height() / design.height());
    const QSizeF fitted = design * scale;
    const double ratio = devicePixelRatioF();
    QImage mark((fitted * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    mark.setDevicePixelRatio(ratio);
    mark.fill(Qt::transparent);
    {
        QPainter figure(&mark);
        figure.setRenderHint(QPainter::Antialiasing);
        VovuvadoFigure(false).paint(figure, fitted);
        figure.setCompositionMode(QPainter::CompositionMode_SourceIn);
        figure.fillRect(QRectF(QPointF(), fitted), Theme::accent().current());
    }
    QPainter painter(this);
    painter.drawImage(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), mark);
}
