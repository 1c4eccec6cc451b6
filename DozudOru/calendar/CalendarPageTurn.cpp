/*
 * Slides the stack's current page into place while a picture taken before the change fades out
 * above it. turn() takes the picture, runs the change and starts the animation; step() then moves
 * the page and paintEvent() draws the picture at the matching opacity. finish() puts the page back
 * at home_, whether the animation ran out or was cut short.
 */
#include "DozudOru/calendar/CalendarPageTurn.h"

#include "design-system/ui/Animations.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>

#include <algorithm>

CalendarPageTurn::CalendarPageTurn(QStackedWidget* pages) : QWidget(pages), pages_(pages)
{
    setObjectName(QStringLiteral("calendar.pageTurn"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, &CalendarPageTurn::step);
    connect(&animation_, &QVariantAnimation::finished, this, &CalendarPageTurn::finish);
    // Another page (another mode or layout) ends the turn at once.
    connect(pages_, &QStackedWidget::currentChanged, this, &CalendarPageTurn::finish);
}

void CalendarPageTurn::turn(bool forward, bool calm, const std::function<void()>& change)
{
    // A turn still running ends first, so the page is back at home_ before it is grabbed and its
    // position read again.
    finish();
    QWidget* page = pages_->currentWidget();
    const auto duration = Animations::duration(spring.settle());
    if (calm || duration.count() == 0 || !page || !pages_->isVisible() || page->width() <= 0) {
        change();
        return;
    }
    leaving_ = page->grab();
    change();
    page_ = pages_->currentWidget();
    if (!page_)
        return;
    home_ = page_->pos();
    direction_ = (forward ? 1 : -1) * (isRightToLeft() ? -1 : 1);
    setGeometry(pages_->rect());
    raise();
    show();
    animation_.setDuration(int(duration.count()));
    animation_.start();
    step();
}

double CalendarPageTurn::progress() const
{
    if (!running())
        return 1;
    return spring.atProgress(animation_.currentValue().toDouble());
}

void CalendarPageTurn::step()
{
    if (!page_)
        return;
    // The live page moves; the old one only fades, where it was.
    const double travel = (1 - progress()) * pages_->width() * travelShare * direction_;
    // With a width of 1000, going forward left to right, progress 0 gives +300, 0.5 gives +150 and
    // 1 gives home_.
    page_->move(home_ + QPoint(int(std::lround(travel)), 0));
    update();
}

void CalendarPageTurn::finish()
{
    if (running())
        animation_.stop();
    if (page_)
        page_->move(home_);
    page_.clear();
    leaving_ = QPixmap();
    hide();
}

void CalendarPageTurn::paintEvent(QPaintEvent*)
{
    if (leaving_.isNull())
        return;
    QPainter painter(this);
    // The spring overshoots 1, which would make the opacity negative.
    painter.setOpacity(std::clamp(1 - progress(), 0.0, 1.0));
    painter.drawPixmap(home_, leaving_);
}
