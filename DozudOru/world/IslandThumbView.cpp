#include "DozudOru/world/IslandThumbView.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/IslandThumb.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

namespace island_thumb_view {

constexpr int frameMs = 125;
constexpr double visibleShare = 0.2;

}  // namespace island_thumb_view

IslandThumbView::IslandThumbView(Space space, bool animates, QWidget* parent)
    : QWidget(parent), space_(std::move(space)), animates_(animates)
{
    setObjectName(QStringLiteral("islands.thumb"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &IslandThumbView::frame);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &IslandThumbView::check);
    connect(&MacSceneState::shared(), &MacSceneState::activeChanged, this, &IslandThumbView::check);
    CalmMotionRoot::follow(this, [this] { check(); });
    // A thumbnail nobody gives preferences to (an island's banner) still
    // follows the program's switches.
    preferences_ = CalmMotionRoot::programPreferences();
    if (preferences_)
        connect(preferences_, &AppPreferences::behaviorChanged, this, &IslandThumbView::check);
}

IslandThumbView::~IslandThumbView() = default;

void IslandThumbView::setSpace(const Space& space)
{
    space_ = space;
    check();
}

void IslandThumbView::setPreferences(AppPreferences* preferences)
{
    if (preferences_)
        disconnect(preferences_, nullptr, this, nullptr);
    preferences_ = preferences;
    if (preferences)
        connect(preferences, &AppPreferences::behaviorChanged, this, &IslandThumbView::check);
    check();
}

bool IslandThumbView::visibleEnough() const
{
    if (!isVisible() || width() <= 0 || height() <= 0)
        return false;
    bool inScrollArea = false;
    for (const QWidget* at = parentWidget(); at && !inScrollArea; at = at->parentWidget())
        inScrollArea = qobject_cast<const QAbstractScrollArea*>(at) != nullptr;
    if (!inScrollArea)
        return false;
    const QRect shown = visibleRegion().boundingRect();
    return double(shown.width()) * shown.height() >= island_thumb_view::visibleShare * width() * height();
}

bool IslandThumbView::live() const
{
    const bool calm = CalmMotionRoot::calmFor(preferences_);
    const QWidget* top = window();
    return animates_ && visibleEnough() && !calm && QGuiApplication::applicationState() == Qt::ApplicationActive
           && !(top && top->isMinimized());
}

// A new run starts only when what identifies it changed.
void IslandThumbView::check()
{
    if (!isVisible())
        return;
    const QString key = IslandThumb::renderKey(space_, size(), live());
    if (key != key_) {
        key_ = key;
        start();
    }
}

void IslandThumbView::start()
{
    timer_.stop();
    engine_.reset();
    const WorldAtlas* atlas = WorldAtlas::bundled();
    const QSize pixels = atlas ? IslandThumb::pixelSize(size(), atlas->island.h) : QSize();
    if (pixels.isEmpty())
        return;
    engine_ = std::make_unique<PixelWorldEngine>(*atlas);
    engine_->resize(pixels.width(), pixels.height(), 0, false);
    started_ = QDateTime::currentDateTime();
    last_ = started_;
    frame();
}

void IslandThumbView::frame()
{
    if (!engine_)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const bool moving = live();
    const bool kazakh = L10n::locale() == QLatin1String("kk")
                        || (preferences_ && preferences_->behaviorEnabled(QStringLiteral("nauryz")));
    const double t = moving ? double(started_.msecsTo(now)) : 0;
    const double dt = moving ? double(last_.msecsTo(now)) : 0;
    const PixelRaster& raster = engine_->render(IslandThumb::state(space_, now, moving, kazakh), t, dt);
    image_ = WorldAtlas::qImage(raster.pixels(), raster.width(), raster.height());
    last_ = now;
    update();
    Q_EMIT frameShown();
    // Whatever stopped it being live also changed its key; the check starts
    // the still run.
    if (moving && live())
        timer_.start(island_thumb_view::frameMs);
    else
        check();
}

void IslandThumbView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), Theme::surface2().current());
        return;
    }
    // Each rendered pixel becomes a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(rect()), image_);
}

void IslandThumbView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    check();
}

void IslandThumbView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchScrollArea();
    check();
}

void IslandThumbView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
    key_.clear();
}

// Scrolling changes how much of the view shows.
void IslandThumbView::watchScrollArea()
{
    if (watching_)
        return;
    for (QWidget* at = parentWidget(); at; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) {
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &IslandThumbView::check);
            watching_ = true;
            return;
        }
    }
}
