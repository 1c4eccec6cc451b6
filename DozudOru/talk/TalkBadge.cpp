#include "DozudOru/talk/TalkBadge.h"

#include "design-system/SymbolTable.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace TalkBadge {

QColor tint(const QString& id)
{
    static const QColor colours[] = {QColor::fromRgbF(0.95f, 0.60f, 0.44f), QColor::fromRgbF(0.50f, 0.65f, 0.84f),
                                     QColor::fromRgbF(0.61f, 0.77f, 0.55f), QColor::fromRgbF(0.84f, 0.60f, 0.76f),
                                     QColor::fromRgbF(0.91f, 0.76f, 0.42f)};
    // Only a sign and hexadecimal digits read as a number: the parser alone
    // would also take "0x", spaces around the digits or a second sign.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9A-Fa-f]+$"));
    const QString tail = id.right(4);
    if (!number.match(tail).hasMatch())
        return colours[0];
    const bool signed_ = tail.front() == QLatin1Char('+') || tail.front() == QLatin1Char('-');
    // A negative number takes the colour of its magnitude.
    return colours[tail.mid(signed_ ? 1 : 0).toULongLong(nullptr, 16) % 5];
}

QString letter(const QString& name)
{
    qsizetype start = 0;
    while (start < name.size() && (name[start] == QLatin1Char(' ') || name[start] == QLatin1Char('\t')))
        ++start;
    if (start == name.size())
        return QString();
    // A letter outside the basic plane is two UTF-16 units.
    const qsizetype length = name[start].isHighSurrogate() && start + 1 < name.size() ? 2 : 1;
    return name.mid(start, length).toUpper();
}

void paint(QPainter& painter, const QRectF& rect, const QString& id, const QString& name, bool round,
           const std::optional<QString>& symbol)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (round)
        shape.addEllipse(rect);
    else
        shape.addRoundedRect(rect, rect.width() * 0.28, rect.height() * 0.28);
    painter.fillPath(shape, tint(id));
    const QColor ink = QColor::fromRgbF(0.11f, 0.086f, 0.07f);
    if (symbol) {
        const double side = rect.width() * 0.4;
        SymbolTable::paint(painter, QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                           *symbol, ink);
    } else {
        QFont font = painter.font();
        font.setPixelSize(std::max(1, int(rect.height() * 0.4)));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(rect, Qt::AlignCenter, letter(name));
    }
    painter.restore();
}

}  // namespace TalkBadge
