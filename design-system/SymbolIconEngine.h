#pragma once

#include "design-system/DynamicColor.h"

#include <QtGui/QIconEngine>

// Draws one symbol of SymbolTable as an icon, resolving its colour for the
// current appearance at each paint.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString name, DynamicColor color);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QString name_;
    DynamicColor color_;
};
