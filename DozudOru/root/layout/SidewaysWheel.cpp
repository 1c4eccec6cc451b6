#include "DozudOru/root/layout/SidewaysWheel.h"

#include "DozudOru/root/motion/ScrollGlide.h"

#include <QtCore/QEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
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
        // A turn the row cannot take is left for the page around it; the
        // row itself never scrolls up or down, even by the height its
        // hidden bar would give it.
        if (!SidewaysWheel::turn(area_->horizontalScrollBar(), static_cast<QWheelEvent*>(event)))
            event->ignore();
        return true;
    }

private:
    QAbstractScrollArea* area_;
};

}  // namespace sideways_wheel

bool SidewaysWheel::turn(QScrollBar* bar, QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // A strip at its end (or one that does not overflow) leaves the turn to
    // the page around it, which then scrolls on under the pointer.
    const int next = std::clamp(bar->value() - step / 2, bar->minimum(), bar->maximum());
    if (next == bar->value())
        return false;
    ScrollGlide::stop(bar);
    bar->setValue(next);
    event->accept();
    return true;
}

void SidewaysWheel::install(QAbstractScrollArea* area)
{
    area->viewport()->installEventFilter(new sideways_wheel::Filter(area));
}
