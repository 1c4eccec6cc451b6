#include "DozudOru/root/layout/SidewaysWheel.h"

#include "DozudOru/root/motion/ScrollGlide.h"

#include <QtCore/QEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <cstdlib>

namespace sideways_wheel {

class Filter final : public QObject {
public:
    explicit Filter(QAbstractScrollArea* area) : QObject(area), area_(area) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || area_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return false;
        return SidewaysWheel::turn(area_->horizontalScrollBar(), static_cast<QWheelEvent*>(event));
    }

private:
    QAbstractScrollArea* area_;
};

}  // namespace sideways_wheel

bool SidewaysWheel::turn(QScrollBar* bar, QWheelEvent* event)
{
    if (bar->maximum() == bar->minimum())
        return false;
    ScrollGlide::stop(bar);
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    bar->setValue(bar->value() - step / 2);
    event->accept();
    return true;
}

void SidewaysWheel::install(QAbstractScrollArea* area)
{
    area->viewport()->installEventFilter(new sideways_wheel::Filter(area));
}
