#pragma once

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <functional>

namespace finance_view {

// A card of the finance screen: the surface, a border and rounded corners.
class Card : public QWidget {
public:
    explicit Card(int radius, QWidget* parent = nullptr) : QWidget(parent), radius_(radius)
    {
        PaintedFill::declare(this, Theme::surface());
    }

    // Makes the whole card a button: a click, or Space while it has the
    // focus, runs `action`. Return is left to the window, as for any button.
    void setAction(std::function<void()> action)
    {
        action_ = std::move(action);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (action_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            action_();
        QWidget::mouseReleaseEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (action_ && key == Qt::Key_Space) {
            action_();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.setBrush(Theme::surface().current());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), radius_);
    }

private:
    int radius_;
    std::function<void()> action_;
};

}  // namespace finance_view
