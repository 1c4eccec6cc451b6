#include "DozudOru/world/room/HorizontalStrip.h"

#include "DozudOru/root/layout/SidewaysWheel.h"
#include "DozudOru/root/motion/ScrollGlide.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>

#include <algorithm>

HorizontalStrip::HorizontalStrip(int spacing, QMargins margins, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Tab goes through the row's controls, each scrolled into view, never
    // to the strip around them.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* content = new QWidget;
    row_ = new QHBoxLayout(content);
    row_->setContentsMargins(margins);
    row_->setSpacing(spacing);
    row_->addStretch(1);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        // A row built anew keeps where the one before it was scrolled.
        if (keptOffset_) {
            horizontalScrollBar()->setValue(*keptOffset_);
            if (maximum >= *keptOffset_)
                keptOffset_.reset();
        }
        // A chosen control often changes its width (a chip's label turns
        // semibold): once the row is laid out again (on the next turn, its
        // controls placed), it is centred anew.
        if (centred_)
            QTimer::singleShot(0, this, [this] {
                if (centred_)
                    glideTo(centred_);
            });
    });
}

void HorizontalStrip::keepOffset(int offset)
{
    keptOffset_ = offset > 0 ? std::optional(offset) : std::nullopt;
    if (keptOffset_ && horizontalScrollBar()->maximum() >= offset) {
        horizontalScrollBar()->setValue(offset);
        keptOffset_.reset();
    }
}

void HorizontalStrip::showBar()
{
    barShown_ = true;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitHeight();
}

void HorizontalStrip::addWidget(QWidget* widget)
{
    row_->insertWidget(row_->count() - 1, widget, 0, Qt::AlignVCenter);
    widget->installEventFilter(this);
    // Added to a row on screen, a control is shown here: Qt shows it only
    // on the next turn, and a hidden control counts for nothing in the
    // strip's height.
    if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->show();
    fitHeight();
}

void HorizontalStrip::clear()
{
    while (row_->count() > 1) {
        QLayoutItem* item = row_->takeAt(0);
        // Later: the control may be the one whose click led here.
        if (QWidget* control = item->widget()) {
            control->hide();
            control->setParent(nullptr);
            control->deleteLater();
        }
        delete item;
    }
    fitHeight();
}

void HorizontalStrip::centre(QWidget* control)
{
    centred_ = control;
    glideTo(control);
}

void HorizontalStrip::glideTo(QWidget* control)
{
    QScrollBar* bar = horizontalScrollBar();
    const int target = std::clamp(control->geometry().center().x() - viewport()->width() / 2, 0, bar->maximum());
    ScrollGlide::to(bar, target, {std::chrono::milliseconds(250), QEasingCurve::InOutQuad});
}

QSize HorizontalStrip::sizeHint() const
{
    return {QScrollArea::sizeHint().width(), fittedHeight()};
}

QSize HorizontalStrip::minimumSizeHint() const
{
    return {0, fittedHeight()};
}

int HorizontalStrip::fittedHeight() const
{
    return widget()->sizeHint().height() + (barShown_ ? horizontalScrollBar()->sizeHint().height() : 0);
}

void HorizontalStrip::fitHeight()
{
    setFixedHeight(fittedHeight());
}

bool HorizontalStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* control = qobject_cast<QWidget*>(watched))
            ensureWidgetVisible(control, 8, 0);
    }
    return QScrollArea::eventFilter(watched, event);
}

void HorizontalStrip::wheelEvent(QWheelEvent* event)
{
    if (!SidewaysWheel::turn(horizontalScrollBar(), event)) {
        event->ignore();
        return;
    }
    keptOffset_.reset();
    // The wheel takes over from the last centring.
    centred_.clear();
}
