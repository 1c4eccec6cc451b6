#include "DozudOru/talk/media/TalkZoomImage.h"

#include "DozudOru/talk/media/TalkGalleryRules.h"

#include <QtCore/QLineF>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QStyleHints>
#include <QtWidgets/QLabel>

#include <cmath>
#include <utility>

TalkZoomImage::TalkZoomImage(const QImage& image, QWidget* parent)
    : QScrollArea(parent), image_(image), picture_(new QLabel)
{
    setObjectName(QStringLiteral("talk.gallery.image"));
    setFrameShape(QFrame::NoFrame);
    // The gallery around it takes the keys: the picture is no stop of Tab.
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    picture_->setAlignment(Qt::AlignCenter);
    setWidget(picture_);
    // The gallery's backdrop shows around the picture: nothing here fills
    // (the scroll area would have its widget fill itself).
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    picture_->setAutoFillBackground(false);
    relayout();
}

void TalkZoomImage::setScale(double scale)
{
    const double clamped = TalkGalleryRules::pinchScale(scale);
    const bool wasZoomed = scale_ > 1.0;
    scale_ = clamped;
    relayout();
    if (wasZoomed != (scale_ > 1.0))
        Q_EMIT zoomedChanged(scale_ > 1.0);
}

void TalkZoomImage::relayout()
{
    if (image_.isNull())
        return;
    const QSize fitted = image_.size().scaled(viewport()->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    const QSize shown = (QSizeF(fitted) * scale_).toSize().expandedTo(QSize(1, 1));
    picture_->setPixmap(QPixmap::fromImage(image_.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    picture_->resize(shown.expandedTo(viewport()->size()));
}

void TalkZoomImage::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

bool TalkZoomImage::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        // Each pinch starts again from 1×: the scale is the gesture's own
        // magnification, not a change of the scale from before it.
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
        case Qt::EndNativeGesture: pinch_ = 1.0; break;
        case Qt::ZoomNativeGesture:
            pinch_ *= 1.0 + gesture->value();
            setScale(pinch_);
            return true;
        default: break;
        }
    }
    return QScrollArea::viewportEvent(event);
}

void TalkZoomImage::mousePressEvent(QMouseEvent* event)
{
    pressedAt_ = event->globalPosition();
    QScrollArea::mousePressEvent(event);
}

void TalkZoomImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    pendingTap_ = false;
    setScale(TalkGalleryRules::doubleClickScale(scale_));
    event->accept();
}

void TalkZoomImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release after a drag ends the drag, not a click; a single click
    // counts only once no second click followed it.
    const std::optional<QPointF> pressed = std::exchange(pressedAt_, std::nullopt);
    if (!pressed || QLineF(*pressed, event->globalPosition()).length() >= TalkGalleryRules::dragThreshold) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    pendingTap_ = true;
    QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this, [this] {
        if (pendingTap_)
            Q_EMIT tapped();
        pendingTap_ = false;
    });
    QScrollArea::mouseReleaseEvent(event);
}
