#include "DozudOru/root/motion/RiseRows.h"

#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseWindow.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QEvent>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QAbstractItemView>

#include <algorithm>
#include <limits>
#include <utility>

namespace rise_rows {

// Long enough for the last delayed row to finish.
constexpr auto lastRow = 12;

std::chrono::milliseconds total()
{
    return Motion::riseDelay(lastRow) + Motion::riseDuration;
}

// The window of the container the list lies in, where it has one (the rows
// then rise with that container's other rows, and not when the list comes
// later); else a window of the list's own.
RiseWindow* windowOf(QAbstractItemView* view, Clock* clock)
{
    if (RiseWindow* enclosing = RiseWindow::enclosing(view))
        return enclosing;
    return RiseWindow::install(view, clock);
}

}  // namespace rise_rows

RiseRows::RiseRows(QAbstractItemView* view, Clock* clock)
    : QObject(view), view_(view), clock_(rise_rows::windowOf(view, clock)->clock()),
      animation_(new QVariantAnimation(this))
{
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(int(rise_rows::total().count()));
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] {
        if (view_)
            view_->viewport()->update();
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (view_)
            view_->viewport()->update();
    });
    view->installEventFilter(this);
}

RiseRows* RiseRows::install(QAbstractItemView* view, Clock* clock)
{
    if (RiseRows* existing = of(view))
        return existing;
    return new RiseRows(view, clock);
}

RiseRows* RiseRows::of(const QAbstractItemView* view)
{
    return view ? view->findChild<RiseRows*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool RiseRows::eventFilter(QObject* watched, QEvent* event)
{
    // After the window's own filter has opened it for this appearance.
    if (event->type() == QEvent::Show && watched == view_)
        QMetaObject::invokeMethod(this, &RiseRows::start, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void RiseRows::start()
{
    // Rows rise at most once in their life: coming back to the list later
    // shows them in place.
    if (std::exchange(appeared_, true))
        return;
    const RiseWindow* window = view_ ? RiseWindow::enclosing(view_) : nullptr;
    if (Motion::reduceMotion() || !window || !window->isOpen())
        return;
    started_ = clock_.now();
    animation_->stop();
    animation_->start();
}

qint64 RiseRows::elapsed() const
{
    return started_.isValid() ? started_.msecsTo(clock_.now()) : std::numeric_limits<qint64>::max();
}

bool RiseRows::isRising() const
{
    return elapsed() < rise_rows::total().count();
}

RiseRows::Look RiseRows::look(int row) const
{
    if (!isRising())
        return {};
    const auto delay = Motion::riseDelay(std::clamp(row, 0, rise_rows::lastRow));
    const double into = double(elapsed() - delay.count()) / double(Motion::riseDuration.count());
    const double progress = Motion::riseSpring.atProgress(std::clamp(into, 0.0, 1.0));
    return {progress, Motion::riseOffset * (1.0 - progress)};
}
