#include "DozudOru/world/IslandThumbView.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/IslandThumb.h"
#include "DozudOru/world/RoundedPicture.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QTimeZone>
#include <QtGui/QGuiApplication>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstring>
#include <vector>

namespace island_thumb_view {

constexpr int frameMs = 125;
constexpr double visibleShare = 0.2;
// Changed rows closer than this share one rectangle of repaint.
constexpr int changeGap = 8;
// How long the zone's offset from UTC is taken as it was.
constexpr int offsetMs = 60 * 1000;

}  // namespace island_thumb_view

IslandThumbView::IslandThumbView(Space space, bool animates, QWidget* parent)
    : QWidget(parent), space_(std::move(space)), animates_(animates)
{
    setObjectName(QStringLiteral("islands.thumb"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted (the picture, else the placeholder colour): what
    // lies behind is not drawn under each frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    if (!scrollArea_ || !isVisible() || width() <= 0 || height() <= 0)
        return false;
    // Asked each frame: where the view lies in the scroll area's viewport is
    // far cheaper to find than the region of it on screen.
    const QWidget* viewport = scrollArea_->viewport();
    const QRect shown = QRect(mapTo(viewport, QPoint()), size()) & viewport->rect();
    return double(shown.width()) * shown.height() >= island_thumb_view::visibleShare * width() * height();
}

bool IslandThumbView::live() const
{
    if (!animates_ || !visibleEnough() || CalmMotionRoot::calmFor(preferences_)
        || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    const QWidget* top = window();
    return !(top && top->isMinimized());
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
    clock_.start();
    lastFrameMs_ = 0;
    frame();
}

void IslandThumbView::frame()
{
    if (!engine_)
        return;
    // The engine's t and dt count on the steady clock, and the hour and the
    // season read the zone's offset of the minute: no frame asks the system
    // for local time or looks through its zone's rules.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (calendarFresh_.hasExpired()) {
        const Calendar current = Calendar::current();
        calendar_ = Calendar(QTimeZone(current.offsetSeconds(now)), current.firstWeekday());
        calendarFresh_.setRemainingTime(island_thumb_view::offsetMs);
    }
    const qint64 at = clock_.elapsed();
    const bool moving = live();
    const bool kazakh = L10n::locale() == QLatin1String("kk")
                        || (preferences_ && preferences_->behaviorEnabled(QStringLiteral("nauryz")));
    const double t = moving ? double(at) : 0;
    const double dt = moving ? double(at - lastFrameMs_) : 0;
    const PixelRaster& raster = engine_->render(IslandThumb::state(space_, now, calendar_, moving, kazakh), t, dt);
    showFrame(WorldAtlas::qImage(raster.pixels(), raster.width(), raster.height()));
    lastFrameMs_ = at;
    Q_EMIT frameShown();
    // Whatever stopped it being live also changed its key; the check starts
    // the still run.
    if (moving && live())
        timer_.start(island_thumb_view::frameMs);
    else
        check();
}

void IslandThumbView::showFrame(QImage next)
{
    if (!next.isNull())
        next.convertTo(QImage::Format_ARGB32_Premultiplied);
    changed_ = next.isNull() || image_.isNull() ? QRegion(next.isNull() ? image_.rect() : next.rect())
                                                : IslandThumb::changedPixels(image_, next, island_thumb_view::changeGap);
    if (changed_.isEmpty())
        return;
    image_ = std::move(next);
    const qreal ratio = devicePixelRatioF();
    if (image_.isNull() || !pictureFits(ratio)) {
        picture_ = QImage();
        update();
        return;
    }
    QRegion dirty;
    for (const QRect& pixels : changed_)
        dirty += IslandThumb::viewRect(pixels, image_.size(), size());
    for (const QRect& area : dirty)
        stretch(area, ratio);
    update(dirty);
}

bool IslandThumbView::pictureFits(qreal ratio) const
{
    return !picture_.isNull() && picture_.size() == size() * ratio && picture_.devicePixelRatio() == ratio;
}

// Each frame pixel becomes a sharp block: a view pixel takes the frame
// pixel under its centre.
void IslandThumbView::stretch(const QRect& area, qreal ratio)
{
    const QSize device = size() * ratio;
    if (device.isEmpty() || image_.isNull())
        return;
    QRect pixels = QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
    if (!pictureFits(ratio)) {
        // Opaque, so that a repaint copies it rather than blends it.
        picture_ = QImage(device, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        pixels = picture_.rect();
    }
    pixels &= picture_.rect();
    const qint64 frameWidth = image_.width();
    const qint64 frameHeight = image_.height();
    // Where the frame lacks paint, the placeholder shows.
    const QRgb behind = Theme::surface2().current().rgb();
    const auto over = [behind](QRgb pixel) {
        const int rest = 255 - qAlpha(pixel);
        return qRgb(qRed(pixel) + qRed(behind) * rest / 255, qGreen(pixel) + qGreen(behind) * rest / 255,
                    qBlue(pixel) + qBlue(behind) * rest / 255);
    };
    // The steps of a painter's own stretch (16.16 fixed point from the
    // first pixel's centre), so the blocks fall where drawing the frame
    // over the view would put them.
    const auto step = [](qint64 from, qint64 to) { return qint64(65536.0 / (double(to) / double(from))); };
    const auto source = [](qint64 at, qint64 by, qint64 limit) { return int(std::min((by / 2 + at * by) >> 16, limit - 1)); };
    const qint64 across = step(frameWidth, device.width());
    const qint64 down = step(frameHeight, device.height());
    std::vector<int> columns(size_t(std::max(0, pixels.width())));
    for (int x = 0; x < pixels.width(); ++x)
        columns[size_t(x)] = source(pixels.left() + x, across, frameWidth);
    uchar* const bits = picture_.bits();
    const qsizetype line = picture_.bytesPerLine();
    const uchar* const frameBits = image_.constBits();
    const qsizetype frameLine = image_.bytesPerLine();
    int lastRow = -1;
    const QRgb* last = nullptr;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const int row = source(y, down, frameHeight);
        auto* into = reinterpret_cast<QRgb*>(bits + y * line) + pixels.left();
        // A stretched frame row covers several view rows: the next is a copy.
        if (row == lastRow) {
            std::memcpy(into, last, size_t(pixels.width()) * sizeof(QRgb));
            continue;
        }
        const auto* from = reinterpret_cast<const QRgb*>(frameBits + row * frameLine);
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = from[columns[size_t(x)]];
            into[x] = qAlpha(pixel) == 255 ? pixel : over(pixel);
        }
        lastRow = row;
        last = into;
    }
}

void IslandThumbView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), Theme::surface2().current());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (!pictureFits(ratio))
        stretch(rect(), ratio);
    // Plain copies of the opaque stretched picture, one rectangle at a time,
    // so that the card's rounded mask does not turn the copy into a
    // scan-line fill handed to worker threads.
    RoundedPicture::layParts(painter, picture_, QPoint(), event->region(), true);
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
    if (scrollArea_)
        return;
    for (QWidget* at = parentWidget(); at; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) {
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &IslandThumbView::check);
            scrollArea_ = area;
            return;
        }
    }
}
