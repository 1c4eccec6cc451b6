/*
 * Draws an interior scene frame by frame with its own engine and paints the latest image over the
 * widget. setScene, the preferences, application state and visibility all lead to restart, which
 * decides whether a new run is due; step then renders, stores the image and sets the timer for the
 * next step.
 */
#include "DozudOru/world/interior/InteriorFrameView.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/world/CalmMotionRoot.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

InteriorFrameView::InteriorFrameView(QWidget* parent, const WorldAtlas* atlas)
    : QWidget(parent), atlas_(atlas ? atlas : WorldAtlas::bundled())
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &InteriorFrameView::step);
    // A hidden view ignores these changes, since showEvent starts a run with the conditions of
    // that moment.
    const auto follow = [this] {
        if (isVisible())
            restart();
    };
    connect(qApp, &QGuiApplication::applicationStateChanged, this, follow);
    CalmMotionRoot::follow(this, follow);
}

InteriorFrameView::~InteriorFrameView() = default;

void InteriorFrameView::setScene(const InteriorEngine::State& state, const QString& key)
{
    state_ = state;
    // The new state is already stored, but the run goes on with its own copy.
    if (key == key_ && engine_)
        return;
    key_ = key;
    if (isVisible())
        restart();
}

void InteriorFrameView::setPreferences(AppPreferences* preferences)
{
    // Drops the connection to the earlier preferences, which would otherwise still restart this
    // view.
    if (preferences_)
        disconnect(preferences_, nullptr, this, nullptr);
    preferences_ = preferences;
    if (preferences_) {
        connect(preferences_, &AppPreferences::behaviorChanged, this, [this] {
            if (isVisible())
                restart();
        });
    }
    if (isVisible())
        restart();
}

bool InteriorFrameView::animating() const
{
    if (CalmMotionRoot::calmFor(preferences_))
        return false;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void InteriorFrameView::restart()
{
    // The key and the motion mode together name a run, so a change of either starts a new one.
    const QString identity = key_ + (animating() ? QStringLiteral("-true") : QStringLiteral("-false"));
    // An equal run is left alone if its timer is ticking or if it is a still one, which needs no
    // timer.
    if (identity == runIdentity_ && engine_ && (timer_.isActive() || !animating()))
        return;
    timer_.stop();
    runIdentity_ = identity;
    if (!atlas_) {
        engine_.reset();
        return;
    }
    // A run starts from a fresh engine, so its steam and scene time begin anew;
    // the previous frame stays on screen until the first one of this run.
    engine_ = std::make_unique<InteriorEngine>(*atlas_);
    runState_ = state_;
    runState_.still = !animating();
    started_.start();
    lastFrameAt_ = 0;
    step();
}

void InteriorFrameView::step()
{
    if (!engine_)
        return;
    const bool moving = !runState_.still;
    const double now = double(started_.nsecsElapsed()) / 1e6;
    const double t = moving ? now : stillTimeMs;
    const double dt = now - lastFrameAt_;
    lastFrameAt_ = now;
    const PixelRaster raster = engine_->render(runState_, t, dt);
    frame_ = WorldAtlas::qImage(raster.pixels(), raster.width(), raster.height());
    lastT_ = t;
    ++frames_;
    update();
    // The timer is single shot and started after rendering, so slow frames stretch the interval
    // and don't pile up.
    if (moving && isVisible())
        timer_.start(frameGapMs);
}

void InteriorFrameView::paintEvent(QPaintEvent*)
{
    if (frame_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), size()), frame_);
}

void InteriorFrameView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restart();
}

void InteriorFrameView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Shown again, the view starts a fresh run.
    timer_.stop();
    // Without this, a still run would count as current on the next show and be skipped.
    runIdentity_.clear();
}
