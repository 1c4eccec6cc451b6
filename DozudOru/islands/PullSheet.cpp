/*
 * Lays out the sheet's panel and turns pointer input into its movement. An application-wide event
 * filter watches presses, moves and releases over the panel; dragMoved() and dragEnded() feed them
 * to PullSheetRules, and settle() springs the panel to the resting place chosen. The top comes
 * from sheetTop(), which prefers the spring's value to the one worked out from the state and the
 * drag. Changes to that state take effect on screen through place(), so it has to run after them.
 */
#include "DozudOru/islands/PullSheet.h"

#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressGuard.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/generated/Islands.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace pull_sheet {

constexpr qreal radius = 24;
constexpr QSize grabberBar{40, 5};
constexpr SpringMotion spring{0.35, 1.0};
// How far ahead a fling is predicted to carry the drag.
constexpr qreal flingSeconds = 0.25;

// The panel's shape: the background colour with rounded top corners and
// square bottom corners.
void paintPanel(QWidget& widget)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(widget.rect());
    // The shape runs on below the widget by the radius and is clipped to the frame, so that the
    // lower curves fall past the cut.
    const QPainterPath shape = ContinuousRoundedRect::path(frame.adjusted(0, 0, 0, radius), radius);
    painter.setClipRect(frame);
    painter.fillPath(shape, Theme::background().current());
}

class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { paintPanel(*this); }
};

// The panel's top edge once more, under the sheet and letting every click
// through, so that its blurred shadow falls upward on the world above the
// panel (the sheet itself takes no room outside the panel).
class ShadowCaster : public QWidget {
public:
    explicit ShadowCaster(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setObjectName(QStringLiteral("world.drawer.shadow"));
        shadow->setBlurRadius(12);
        shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.08f));
        shadow->setOffset(0, -2);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override { paintPanel(*this); }
};

// The grabber's bar, centred in its row.
class GrabberBar : public QWidget {
public:
    GrabberBar()
    {
        setFixedHeight(int(PullSheetRules::grabberHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(grabberBar.width(), int(PullSheetRules::grabberHeight)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bar(QPointF((width() - grabberBar.width()) / 2.0, (height() - grabberBar.height()) / 2.0),
                         QSizeF(grabberBar));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::border().current());
        painter.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    }
};

} // namespace pull_sheet

PullSheet::PullSheet(qreal collapsedTop, qreal expandedTop, QWidget* content, Refresh onRefresh, QWidget* parent)
    : QWidget(parent), collapsedTop_(collapsedTop), expandedTop_(expandedTop), onRefresh_(std::move(onRefresh))
{
    panel_ = new pull_sheet::Panel(this);
    auto* stack = new QVBoxLayout(panel_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    grabber_ = pressButton([this] { toggle(); }, new pull_sheet::GrabberBar, panel_);
    grabber_->setObjectName(QStringLiteral("world.drawer"));
    stack->addWidget(grabber_);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    if (content) {
        scroll_->setWidget(content);
        // The panel's colour shows through, not the palette of what lies
        // behind the sheet.
        content->setAutoFillBackground(false);
    }
    stack->addWidget(scroll_, 1);

    // The spring carries the panel's top from where it stood to its resting
    // place; landed, the top is the resting place's again.
    spring_ = new SpringValue(pull_sheet::spring, 0, this);
    // A jump without animation is not movement: settle() sets the spring's starting point that
    // way, and it must not become an animated top.
    connect(spring_, &SpringValue::moved, this, [this] {
        if (!spring_->running())
            return;
        animatedTop_ = spring_->at();
        place();
    });
    connect(spring_, &SpringValue::landed, this, [this] {
        animatedTop_.reset();
        place();
    });
    // Pointer events go to whichever child lies under the pointer, so the sheet watches them from
    // the application. Apart from the wheel over a collapsed sheet, they still travel on to that
    // child.
    qApp->installEventFilter(this);
    refreshTexts();
    if (parent) {
        // The caster is the parent's child, a sibling of the sheet, because a child of the sheet
        // would be cut off by the sheet's mask.
        shadow_ = new pull_sheet::ShadowCaster(parent);
        shadow_->stackUnder(this);
        setGeometry(parent->rect());
    }
}

PullSheet::~PullSheet()
{
    qApp->removeEventFilter(this);
    // The parent owns the shadow, so it would outlive the sheet if left alone. The guarded pointer
    // is null when the parent has already deleted it.
    delete shadow_.data();
}

PullSheetBounds PullSheet::bounds() const
{
    return PullSheetRules::bounds(height(), collapsedTop_, expandedTop_);
}

qreal PullSheet::sheetTop() const
{
    return animatedTop_ ? *animatedTop_ : PullSheetRules::offset(bounds(), expanded_, drag_);
}

bool PullSheet::isAtTop() const
{
    // A scroll offset of one pixel still counts as the top.
    return scroll_->verticalScrollBar()->value() <= 1;
}

void PullSheet::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    // Dropping the animated top lets place() use the new resting place at once. The signal goes
    // out last, when the panel and the grabber's name already match the new state.
    stopSpring();
    place();
    refreshTexts();
    Q_EMIT expandedChanged(expanded_);
}

void PullSheet::setTops(qreal collapsedTop, qreal expandedTop)
{
    collapsedTop_ = collapsedTop;
    expandedTop_ = expandedTop;
    place();
}

void PullSheet::toggle()
{
    settle(!expanded_);
}

void PullSheet::settle(bool expanded)
{
    // The start is read while the drag still counts, the target after the drag is cleared and the
    // state changed. With rests at 100 and 500, an expanded sheet dragged down by 90 and let go
    // starts from 190 and travels to 500.
    const qreal from = sheetTop();
    const bool changed = expanded != expanded_;
    expanded_ = expanded;
    drag_.reset();
    const qreal to = sheetTop();
    stopSpring();
    spring_->moveTo(from, false);
    if (from != to && Animations::enabled()) {
        spring_->moveTo(to, true);
        // Set here so that place() below keeps the panel at its starting point; without it the
        // panel would show at the target before the spring's first step.
        animatedTop_ = from;
    }
    place();
    if (changed) {
        refreshTexts();
        Q_EMIT expandedChanged(expanded_);
    }
}

// The panel stands where its state puts it, at once.
void PullSheet::stopSpring()
{
    // Moving the spring to its own value without animation ends the run. Its signals are blocked
    // so that the handlers do not place the panel halfway through a change; the caller places it
    // afterwards.
    spring_->blockSignals(true);
    spring_->moveTo(spring_->at(), false);
    spring_->blockSignals(false);
    animatedTop_.reset();
}

void PullSheet::place()
{
    const PullSheetBounds b = bounds();
    const int top = qRound(sheetTop());
    // The height is the expanded one wherever the top is, so moving the sheet does not lay the
    // content out again. At a height of 800 with an expanded top of 100 the panel is 700 tall; at
    // a top of 500, 300 of it shows and the rest hangs below the sheet.
    panel_->setGeometry(0, top, width(), qMax(int(height() - b.expanded), 0));
    if (shadow_) {
        const int edge = qMin(int(2 * pull_sheet::radius), panel_->height());
        // The sheet's own position is added because the shadow is placed in the parent's
        // coordinates.
        shadow_->setGeometry(x(), y() + top, width(), edge);
        shadow_->setVisible(isVisible() && edge > 0);
        shadow_->stackUnder(this);
    }
    // Only the panel's visible part takes input; the rest reaches the view
    // behind the sheet.
    setMask(QRegion(0, top, width(), qMax(height() - top, 0)));
    scroll_->verticalScrollBar()->setEnabled(expanded_);
}

void PullSheet::refreshTexts()
{
    grabber_->setAccessibleName(expanded_ ? L10n::Islands::Drawer::collapse() : L10n::Islands::Drawer::expand());
}

void PullSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The shadow is shown only with a visible sheet, so it has to be placed again once the sheet
    // appears.
    place();
}

void PullSheet::hideEvent(QHideEvent* event)
{
    // Hiding the sheet does not hide a sibling, so the shadow is hidden by hand.
    QWidget::hideEvent(event);
    if (shadow_)
        shadow_->hide();
}

void PullSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

bool PullSheet::insidePanel(QObject* object) const
{
    // The filter also sees objects that are not widgets, such as windows; the cast gives null for
    // them and they count as outside.
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && (widget == panel_ || panel_->isAncestorOf(widget));
}

bool PullSheet::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (insidePanel(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pressedAt_ = static_cast<QMouseEvent*>(event)->globalPosition();
            lastAt_ = *pressedAt_;
            lastMoveTime_ = PressGuard::clock().now();
            velocity_ = {};
        }
        break;
    case QEvent::MouseMove:
        if (pressedAt_ && insidePanel(watched))
            dragMoved(static_cast<QMouseEvent*>(event)->globalPosition());
        break;
    case QEvent::MouseButtonRelease:
        // The window sees the release before the widget under the press
        // does: only the panel's own release ends the drag.
        if (pressedAt_ && insidePanel(watched)) {
            // Runs before the press point is cleared, because it measures from it. Qt calls
            // application filters before a widget's own, so the hold set here is in force when a
            // kit button's guard looks at this same release.
            dragEnded(static_cast<QMouseEvent*>(event)->globalPosition());
            pressedAt_.reset();
        }
        break;
    case QEvent::Resize:
        // The sheet covers its parent's whole area.
        if (watched == parentWidget())
            setGeometry(parentWidget()->rect());
        break;
    case QEvent::Wheel:
        // The content scrolls only while the sheet is expanded.
        if (!expanded_ && insidePanel(watched))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PullSheet::dragMoved(QPointF global)
{
    const QPointF moved = global - *pressedAt_;
    const QDateTime now = PressGuard::clock().now();
    // Two moves within one millisecond keep the earlier velocity, which avoids dividing by zero.
    // Otherwise 12 points in 16 ms give 750 points a second.
    const qint64 ms = lastMoveTime_.msecsTo(now);
    if (ms > 0)
        velocity_ = (global - lastAt_) * (1000.0 / ms);
    lastAt_ = global;
    lastMoveTime_ = now;
    if (!drag_) {
        // Below the threshold the press may still be a click, so neither the sheet nor the press
        // guard is touched.
        if (std::hypot(moved.x(), moved.y()) < PullSheetRules::dragThreshold)
            return;
        stopSpring();
        drag_ = PullSheetRules::begin(QSizeF(moved.x(), moved.y()), expanded_, isAtTop(), bool(onRefresh_));
    } else {
        drag_->translation = QSizeF(moved.x(), moved.y());
    }
    // Armed for drags routed to the content as well, so that scrolling does not press a button
    // either.
    PressGuard::hold(now);
    place();
}

void PullSheet::dragEnded(QPointF global)
{
    if (!drag_)
        return;
    const QPointF moved = global - *pressedAt_;
    const QSizeF translation(moved.x(), moved.y());
    // The last velocity extends the movement by a quarter of a second: 10 points up at 750 a
    // second predicts 197.5 up, enough to expand a collapsed sheet.
    const QPointF ahead = moved + velocity_ * pull_sheet::flingSeconds;
    const QSizeF predicted(ahead.x(), ahead.y());
    // Armed again at the release, since a pointer held still for longer than the hold time would
    // have outlived the hold of its last move.
    PressGuard::hold(PressGuard::clock().now());
    const PullSheetDrag ended = *drag_;
    // The action is passed as a parameter, which the coroutine keeps in its own frame, and the
    // lambda captures nothing, so the running refresh does not depend on the sheet's copy.
    if (PullSheetRules::refreshes(ended, translation, bool(onRefresh_))) {
        // Not awaited: the sheet settles while the refresh runs.
        [](Refresh refresh) -> QCoro::Task<> {
            // A refresh that fails with a standard exception ends quietly here, as nobody awaits
            // the task to receive it.
            try {
                co_await refresh();
            } catch (const std::exception&) {
            }
        }(onRefresh_);
    }
    // A drag that belonged to the content comes here too: its state stays as it was, and settling
    // just clears the drag.
    settle(PullSheetRules::expandedAfter(ended, translation, predicted));
}
