#include "design-system/ui/CachedToolButton.h"

#include "design-system/Appearance.h"

#include <QtCore/QStringList>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>

void CachedToolButton::paintEvent(QPaintEvent*)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Everything the style reads to draw the face.
    const QString key =
        QStringList{option.text, QString::number(option.icon.cacheKey()), QString::number(option.palette.cacheKey()),
                    option.font.key(), QString::number(int(option.state)), QString::number(int(option.features)),
                    QString::number(int(option.subControls)), QString::number(int(option.activeSubControls)),
                    QString::number(int(option.toolButtonStyle)), QString::number(int(option.arrowType)),
                    QString::number(option.iconSize.width()), QString::number(option.iconSize.height()),
                    QString::number(int(option.direction)), QString::number(int(Appearance::instance().scheme()))}
            .join(QLatin1Char('\n'));
    const QColor ink = option.palette.color(QPalette::ButtonText);
    const QPixmap& face = picture_.picture(size(), devicePixelRatioF(), ink, key, [&](QPainter& into) {
        // As the button's own painter starts.
        into.setPen(palette().color(foregroundRole()));
        into.setBrush(palette().brush(backgroundRole()));
        into.setFont(font());
        into.setLayoutDirection(layoutDirection());
        into.setRenderHint(QPainter::Antialiasing, false);
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &into, this);
    });
    QPainter painter(this);
    painter.drawPixmap(0, 0, face);
}
