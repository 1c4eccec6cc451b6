/*
 * Paints the rounded, bordered surface that finance cards share, with a focus ring on top when one
 * is due; colours are read at each paint, so a repaint picks up the current theme.
 */
#pragma once

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace finance_view {

// A card of the finance screen: the surface, a border and rounded corners.
class Card : public QWidget {
public:
    explicit Card(int radius, QWidget* parent = nullptr) : QWidget(parent), radius_(radius)
    {
        PaintedFill::declare(this, Theme::surface());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.setBrush(Theme::surface().current());
        // A pen of width 1 is centred on its path, so the half-unit inset keeps the border inside:
        // at width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), radius_);
    }

private:
    int radius_;
};

}  // namespace finance_view
