/*
 * Paints a named symbol for QIcon. Both ways of drawing end in SymbolTable::paint with the colour
 * asked of color_ at that moment, so no drawn result is kept here.
 */
#include "design-system/SymbolIconEngine.h"

#include "design-system/SymbolTable.h"

#include <QtGui/QPainter>

SymbolIconEngine::SymbolIconEngine(QString name, DynamicColor color)
    : name_(std::move(name)), color_(std::move(color))
{
}

void SymbolIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    QColor color = color_.current();
    // Scales the colour's own alpha: one at 0.5 goes to 0.225 when disabled.
    if (mode == QIcon::Disabled)
        color.setAlphaF(color.alphaF() * 0.45f);
    SymbolTable::paint(*painter, rect, name_, color);
}

QPixmap SymbolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    // A new pixmap's pixels are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
}

QIconEngine* SymbolIconEngine::clone() const
{
    return new SymbolIconEngine(name_, color_);
}

QString SymbolIconEngine::key() const
{
    return QStringLiteral("zazor-symbol");
}
