#include "DozudOru/world/PixelWorldView.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/world/PixelFrameRenderer.h"
#include "DozudOru/world/PixelWorldAccessible.h"
#include "DozudOru/world/PixelWorldControls.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/WindowStateWatch.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/world/IslandAging.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorWorld/rules/HalloweenDecor.h"
#include "api/records/WireWords.h"
#include "design-system/ui/FocusRingOverlay.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Habits.h"
#include "l10n/generated/Islands.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/async/WorkerThreads.h"
#include "platform/clock/Clock.h"

#include <QtCore/QLocale>
#include <QtCore/QMetaMethod>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// 20 frames a second while the world moves, 2 while its motion is calm.
constexpr int frameMs = 50;
constexpr int calmFrameMs = 500;
// A late frame moves the animations by no more than this.
constexpr double maxStepMs = 120;
constexpr double dragStart = 24;
constexpr double swipeMin = 30;
// One notch of a mouse wheel moves the camera by about a tenth.
constexpr double wheelNotch = 1.1;
// A wheel turned with Ctrl held pinches until it rests this long.
constexpr int wheelPinchPauseMs = 400;
// Between the scene and the controls under it.
constexpr int controlsGap = 8;

// Two descriptions that draw the same still frame.
bool sameWorld(const PixelWorldEngine::State& a, const PixelWorldEngine::State& b)
{
    return a.islands == b.islands && a.current == b.current && a.sky == b.sky && a.season == b.season
           && a.marks == b.marks && a.lantern == b.lantern && a.still == b.still && a.ages == b.ages
           && a.aging == b.aging && a.beacons == b.beacons && a.sprouts == b.sprouts && a.halloween == b.halloween;
}

// Where a picture of `image` pixels is shown in a view `width` points wide:
// scaled to the scene's height and centred.
QRectF pictureRect(int width, QSize scene, QSize image)
{
    const double h = scene.height();
    const double s = h / std::max(image.height(), 1);
    const double w = s * image.width();
    return {(width - w) / 2, 0, w, h};
}

// The first window pixel (at `ratio` of the view's points) that shows
// picture pixel `pixel` or one after it, as scaleInto() picks them: a
// window pixel shows the picture's pixel under its centre.
int firstShowing(int pixel, double origin, double scale, double ratio)
{
    return int(std::ceil((origin + pixel * scale) * ratio - 0.5));
}

// The part of the view that shows these pixels of the picture. Scaled here
// (scaleInto), exactly the window pixels that show them, the picture's
// repeats at its sides included, so that the parts of one band of rows
// share their rows and those of the next band start where they end: the
// region stays as many rectangles as there are parts. Scaled by a painter,
// each pixel's scaled square out to the whole points around it.
QRegion shownPart(const QList<QRect>& pixels, int width, QSize scene, QSize image, qreal ratio, bool scaledHere)
{
    const QRectF target = pictureRect(width, scene, image);
    const double s = target.height() / std::max(image.height(), 1);
    const QRect inScene(QPoint(0, 0), scene);
    std::vector<QRegion> parts;
    parts.reserve(size_t(pixels.size()));
    for (const QRect& part : pixels) {
        if (!scaledHere) {
            const QRect rect =
                QRectF(target.x() + part.x() * s, target.y() + part.y() * s, part.width() * s, part.height() * s)
                    .toAlignedRect()
                    .adjusted(-1, -1, 1, 1);
            // Where the picture falls short of the scene's sides, a repeat
            // of its other edge shows there: those slivers of the rows too.
            QRegion shown(rect & inScene);
            if (const int left = int(std::ceil(target.x())) + 1; left > 0)
                shown += QRect(0, rect.y(), left, rect.height()) & inScene;
            if (const int right = int(std::floor(target.x() + target.width())) - 1; right < scene.width())
                shown += QRect(right, rect.y(), scene.width() - right, rect.height()) & inScene;
            parts.push_back(std::move(shown));
            continue;
        }
        const int top = firstShowing(part.y(), target.y(), s, ratio);
        const int bottom = firstShowing(part.y() + part.height(), target.y(), s, ratio);
        QRegion shown;
        for (const double origin : {target.x() - target.width(), target.x(), target.x() + target.width()}) {
            const int left = firstShowing(part.x(), origin, s, ratio);
            const int right = firstShowing(part.x() + part.width(), origin, s, ratio);
            // In points: the whole points that hold those window pixels.
            const QRect rect = QRectF(left / ratio, top / ratio, (right - left) / ratio, (bottom - top) / ratio)
                                   .toAlignedRect() & inScene;
            if (!rect.isEmpty())
                shown += rect;
        }
        parts.push_back(std::move(shown));
    }
    // Joined pairwise: adding the parts one by one to a growing region
    // costs the square of their number.
    for (size_t step = 1; step < parts.size(); step *= 2)
        for (size_t i = 0; i + step < parts.size(); i += 2 * step)
            parts[i] += parts[i + step];
    return parts.empty() ? QRegion() : parts.front();
}

// Scales the picture, laid at `target` and repeated at its sides as a brush
// repeats it, into the window's pixels of `parts` of `into`: each pixel takes
// the picture's pixel under its centre, hard-edged. A row of the picture is
// scaled once and copied to the rows it covers. Each of the parts in turn,
// with the bits taken once: each access to a picture a painter has used
// looks again whether anything else holds it.
void scaleInto(QImage& into, const QImage& picture, const QRectF& target, const QList<QRect>& parts)
{
    const qreal ratio = into.devicePixelRatio();
    uchar* bits = into.bits();
    const qsizetype stride = into.bytesPerLine();
    const int pictureWidth = picture.width();
    const int pictureHeight = picture.height();
    const double scale = target.height() / pictureHeight;
    std::vector<int> columns;
    for (const QRect& part : parts) {
        columns.resize(size_t(std::max(part.width(), 0)));
        for (int i = 0; i < part.width(); ++i) {
            const double x = (part.x() + i + 0.5) / ratio;
            int column = int(std::floor((x - target.x()) / scale)) % pictureWidth;
            columns[size_t(i)] = column < 0 ? column + pictureWidth : column;
        }
        int lastRow = -1;
        const QRgb* last = nullptr;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const int row =
                std::clamp(int(std::floor(((y + 0.5) / ratio - target.y()) / scale)), 0, pictureHeight - 1);
            auto* out = reinterpret_cast<QRgb*>(bits + y * stride) + part.x();
            if (row == lastRow) {
                std::memcpy(out, last, 4 * size_t(part.width()));
                continue;
            }
            const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
            for (size_t i = 0; i < columns.size(); ++i)
                out[i] = in[columns[i]];
            lastRow = row;
            last = out;
        }
    }
}

}  // namespace

PixelWorldView::PixelWorldView(QWidget* parent) : PixelWorldView(std::make_unique<PixelFrameRenderer>(), parent) {}

PixelWorldView::PixelWorldView(std::unique_ptr<PixelFrameRenderer> renderer, QWidget* parent)
    : QWidget(parent), renderer_(std::move(renderer)), now_([] {
          // In the system's zone as the calendar keeps it: the local time
          // of the C library looks at the zone files at every call, and a
          // frame asks for the time twenty times a second.
          return QDateTime::currentDateTimeUtc().toTimeZone(Calendar::current().timeZone());
      })
{
    // Frames stop while the window is minimised.
    windowWatch_ = new WindowStateWatch(*this, [this] { restart(); });
    PixelWorldAccessible::install();
    setObjectName(QStringLiteral("world.scene"));
    setFocusPolicy(Qt::StrongFocus);
    // Round the scene, over what it lays on it, along its own corners.
    FocusRingOverlay::attach(this, [this](const QRectF&) {
        return FocusRingOverlay::Outline{QRectF(QPointF(0, 0), QSizeF(sceneSize())), cornerRadius_};
    });
    setAttribute(Qt::WA_AcceptTouchEvents);
    started_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PixelWorldView::tick);
    wheelPause_.setSingleShot(true);
    wheelPause_.setInterval(wheelPinchPauseMs);
    connect(&wheelPause_, &QTimer::timeout, this, &PixelWorldView::pinchEnded);
    connect(&watcher_, &QFutureWatcher<QImage>::finished, this, &PixelWorldView::frameReady);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &PixelWorldView::restart);
    CalmMotionRoot::follow(this, [this] { restart(); });
    // A scene nobody gives preferences to (a sheet's hero, a preview) still
    // follows the program's switches, Nauryz among them.
    preferences_ = CalmMotionRoot::programPreferences();
    if (preferences_)
        connect(preferences_, &AppPreferences::behaviorChanged, this, &PixelWorldView::restart);
    updateAccessibleName();
}

PixelWorldView::~PixelWorldView()
{
    // The frame in flight finishes on the renderer's thread before the
    // renderer goes.
    watcher_.disconnect(this);
    watcher_.waitForFinished();
}

void PixelWorldView::setSpaces(const QList<Space>& spaces)
{
    spaces_ = spaces;
    itemFacts_.reset();
    islandFacts_.reset();
    updateAccessibleName();
    refreshControls();
    restart();
}

void PixelWorldView::setItems(const QList<Item>& items)
{
    WorkerThreads::replaceAside(items_, items);
    itemFacts_.reset();
    refreshControls();
    restart();
}

void PixelWorldView::setUnlistedAreas(const QHash<QString, QHash<QString, qint64>>& areas)
{
    if (areas == unlistedAreas_)
        return;
    unlistedAreas_ = areas;
    itemFacts_.reset();
    restart();
}

void PixelWorldView::setCurrent(int current)
{
    if (current == current_)
        return;
    current_ = current;
    updateAccessibleName();
    refreshControls();
    restart();
    Q_EMIT currentChanged(current_);
}

void PixelWorldView::setOverview(bool overview)
{
    if (overview == overview_)
        return;
    overview_ = overview;
    refreshControls();
    restart();
    Q_EMIT overviewChanged(overview_);
}

void PixelWorldView::setCloseUp(bool closeUp)
{
    closeUp_ = closeUp;
    restart();
}

void PixelWorldView::setBottomInset(double inset)
{
    if (inset == bottomInset_)
        return;
    bottomInset_ = inset;
    restart();
}

void PixelWorldView::setDistance(double distance)
{
    distance_ = PixelWorldFraming::clampCamera(distance);
    restart();
}

void PixelWorldView::setCornerRadius(qreal radius)
{
    cornerRadius_ = radius;
    updateOpaquePart();
    update();
}

void PixelWorldView::updateOpaquePart()
{
    // A frame is opaque, and the rounded picture covers all of the shape
    // outside its corners' squares (repeating the picture at the sides, as
    // its brush would): there nothing beneath needs painting.
    QRegion opaque;
    const std::optional<std::array<QRect, 4>> squares =
        !image_.isNull() && sceneSize() == size() && parentWidget() && !isWindow()
            ? RoundedPicture::cornerSquares(rect(), cornerRadius_)
            : std::nullopt;
    if (squares) {
        opaque = rect();
        for (const QRect& square : *squares)
            opaque -= square;
    }
    if (opaque == opaque_)
        return;
    opaque_ = opaque;
    setAttribute(Qt::WA_OpaquePaintEvent, !opaque.isEmpty());
    // The mask also sends clicks in the corners' squares to the parent,
    // which hands them on (WorldCard).
    if (opaque.isEmpty())
        clearMask();
    else
        setMask(opaque);
    parentWidget()->update(geometry());
}

void PixelWorldView::paintCorners(QPainter& painter, const QRegion& exposed)
{
    if (opaque_.isEmpty() || image_.isNull())
        return;
    const QRegion part = exposed.translated(-pos());
    if (!exposed.isEmpty() && (part - opaque_).isEmpty())
        return;
    const QImage& scaled = scaledFrame(painter);
    painter.save();
    painter.translate(pos());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect scene(QPoint(0, 0), sceneSize());
    rounded_.paint(painter, scaled, scene, scene, cornerRadius_, part, RoundedPicture::Parts::corners);
    painter.restore();
}

const QImage& PixelWorldView::scaledFrame(const QPainter& painter)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : devicePixelRatioF();
    const QSize device = (QSizeF(sceneSize()) * ratio).toSize();
    if (scaled_.size() != device || scaled_.devicePixelRatio() != ratio || scaledFrom_ != image_.cacheKey()) {
        // Opaque, as every frame of the world is: laid on as a plain copy,
        // with no look at each pixel's alpha.
        if (scaled_.size() != device)
            scaled_ = QImage(device, QImage::Format_RGB32);
        scaled_.setDevicePixelRatio(ratio);
        scaledFrom_ = image_.cacheKey();
        if (!device.isEmpty())
            scaleInto(scaled_, image_, pictureRect(width(), sceneSize(), image_.size()), {QRect(QPoint(0, 0), device)});
    }
    return scaled_;
}

void PixelWorldView::rescale(const QRegion& part)
{
    // Only a picture kept for this frame's predecessor is brought up to it;
    // any other is scaled whole at the next paint.
    if (scaled_.isNull() || image_.isNull() || scaledFrom_ != shownBefore_) {
        scaledFrom_ = 0;
        return;
    }
    const qreal ratio = scaled_.devicePixelRatio();
    const QRectF target = pictureRect(width(), sceneSize(), image_.size());
    const QRect device(QPoint(0, 0), scaled_.size());
    QList<QRect> parts;
    parts.reserve(part.rectCount());
    for (const QRect& rect : part) {
        const QRect pixels =
            QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio).toAlignedRect()
            & device;
        if (!pixels.isEmpty())
            parts.append(pixels);
    }
    scaleInto(scaled_, image_, target, parts);
    scaledFrom_ = image_.cacheKey();
}

void PixelWorldView::setPreferences(AppPreferences* preferences)
{
    if (preferences_)
        disconnect(preferences_, nullptr, this, nullptr);
    preferences_ = preferences;
    if (preferences_)
        connect(preferences_, &AppPreferences::behaviorChanged, this, &PixelWorldView::restart);
    restart();
}

void PixelWorldView::setAppData(AppData* data)
{
    if (data_) {
        disconnect(&data_->deviceModels(), nullptr, this, nullptr);
        disconnect(&data_->goals(), nullptr, this, nullptr);
        disconnect(&data_->habits(), nullptr, this, nullptr);
    }
    data_ = data;
    islandFacts_.reset();
    if (data_) {
        const auto follow = [this] {
            islandFacts_.reset();
            refreshControls();
            restart();
        };
        connect(&data_->deviceModels(), &DeviceModelStore::changed, this, follow);
        connect(&data_->goals(), &GoalsModel::changed, this, follow);
        connect(&data_->habits(), &HabitsModel::changed, this, follow);
    }
    setPreferences(data_ ? data_->preferences() : nullptr);
    refreshControls();
}

void PixelWorldView::setShowsControls(bool shows)
{
    if (shows == showsControls_)
        return;
    showsControls_ = shows;
    if (shows && !controls_) {
        controls_ = new PixelWorldControls(this);
        connect(controls_, &PixelWorldControls::islandChosen, this, &PixelWorldView::chooseIsland);
        connect(controls_, &PixelWorldControls::areaChosen, this, [this](const QString& area) {
            if (!spaces_.isEmpty() && current_ >= 0)
                Q_EMIT areaChosen(spaces_.at(limitedCurrent()), area);
        });
        connect(controls_, &PixelWorldControls::habitsClicked, this, &PixelWorldView::showHabitHint);
    }
    refreshControls();
    restart();
}

void PixelWorldView::refreshControls()
{
    if (!controls_)
        return;
    const bool shown = showsControls_ && !spaces_.isEmpty() && current_ >= 0;
    if (shown) {
        PixelWorldControls::State state;
        state.spaces = spaces_;
        state.current = limitedCurrent();
        state.overview = overview_;
        const QString id = spaces_.at(state.current).id;
        state.marks = PixelScene::marks(items_, id, now_());
        if (data_)
            state.sprout = data_->habits().islandStage(id);
        controls_->setState(state);
    }
    controls_->setVisible(shown);
    placeControls();
    updateOpaquePart();
}

void PixelWorldView::placeControls()
{
    if (!controls_ || controls_->isHidden())
        return;
    const int h = std::min(controls_->sizeHint().height(), height());
    controls_->setGeometry(0, height() - h, width(), h);
}

QSize PixelWorldView::sceneSize() const
{
    if (!controls_ || controls_->isHidden())
        return size();
    return {width(), std::max(0, height() - controls_->sizeHint().height() - controlsGap)};
}

void PixelWorldView::setNow(std::function<QDateTime()> now)
{
    now_ = std::move(now);
    restart();
}

int PixelWorldView::limitedCurrent() const
{
    return std::min(current_, std::max(int(spaces_.size()) - 1, 0));
}

bool PixelWorldView::still() const
{
    return CalmMotionRoot::calmFor(preferences_);
}

std::optional<int> PixelWorldView::framePeriodMs(bool active, bool shown, bool still)
{
    if (!active || !shown)
        return std::nullopt;
    return still ? calmFrameMs : frameMs;
}

PixelWorldEngine::State PixelWorldView::engineState(const QDateTime& now) const
{
    const Calendar calendar = Calendar::current();
    const QSettings& settings = UserDefaults::standard();
    const bool seasons = settings.value(QStringLiteral("world.seasons"), true).toBool();
    const auto behaviour = [this](const char* name) {
        return preferences_ && preferences_->behaviorEnabled(QString::fromLatin1(name));
    };
    const bool kazakh = L10n::locale() == QLatin1String("kk") || QLocale().territory() == QLocale::Kazakhstan
                        || behaviour("nauryz");
    PixelWorldEngine::State state;
    const IslandFacts& islands = islandFacts();
    state.islands = islands.islands;
    const int n = int(spaces_.size());
    state.current = overview_ ? (n - 1) / 2 : limitedCurrent();
    if (state.current < 0)
        state.current = 0;
    const ClockFacts& clock = clockFacts(now, seasons, kazakh, calendar);
    state.sky = clock.sky;
    state.season = clock.season;
    const bool focused = n > 0 && current_ >= 0;
    const ItemFacts& facts = itemFacts(now, focused ? limitedCurrent() : -1, behaviour("calmWorld"));
    state.marks = facts.marks;
    state.lantern = data_ && data_->deviceModels().modelReady();
    state.still = still();
    state.ages = facts.ages;
    static const QString defaultAging = IslandAging::Thresholds().raw();
    state.aging = agingFor(settings.value(QStringLiteral("world.aging"), defaultAging).toString());
    state.beacons = islands.beacons;
    state.sprouts = islands.sprouts;
    state.halloween = clock.halloween;
    return state;
}

IslandAging::Thresholds PixelWorldView::agingFor(const QString& raw) const
{
    // Read again at every frame, so that a change shows at the next one;
    // worked out again only when the stored text changed.
    if (!aging_ || aging_->first != raw)
        aging_.emplace(raw, IslandAging::Thresholds(raw));
    return aging_->second;
}

const PixelWorldView::IslandFacts& PixelWorldView::islandFacts() const
{
    if (islandFacts_)
        return *islandFacts_;
    IslandFacts facts;
    for (const Space& space : spaces_) {
        facts.islands.append(IslandResolve::resolve(space));
        facts.beacons.append(data_ ? data_->goals().beacon(space.id) : std::nullopt);
        const std::optional<HabitMath::Stage> sprout =
            data_ ? data_->habits().islandStage(space.id) : std::nullopt;
        facts.sprouts.append(sprout ? std::optional<QString>(toRaw(*sprout)) : std::nullopt);
    }
    islandFacts_ = std::move(facts);
    return *islandFacts_;
}

const PixelWorldView::ClockFacts& PixelWorldView::clockFacts(const QDateTime& now, bool seasons, bool kazakh,
                                                             const Calendar& calendar) const
{
    const qint64 minute = Q_INT64_C(60000);
    const qint64 ms = now.toMSecsSinceEpoch();
    const qint64 at = ms / minute - (ms % minute < 0 ? 1 : 0);
    const QByteArray zone = calendar.timeZone().id();
    if (clockFacts_ && clockFacts_->minute == at && clockFacts_->timeSpec == now.timeSpec()
        && clockFacts_->seasons == seasons && clockFacts_->kazakh == kazakh && clockFacts_->zone == zone)
        return *clockFacts_;
    clockFacts_ = ClockFacts{at,
                             now.timeSpec(),
                             seasons,
                             kazakh,
                             zone,
                             PixelScene::sky(now.time().hour()),
                             PixelScene::worldSeason(now, seasons, kazakh, calendar),
                             HalloweenDecor::shown(now, seasons, calendar)};
    return *clockFacts_;
}

const PixelWorldView::ItemFacts& PixelWorldView::itemFacts(const QDateTime& now, int island, bool calm) const
{
    // In UTC: a local time would consult the zone files at every comparison.
    const QDateTime at = now.toUTC();
    if (itemFacts_ && itemFacts_->island == island && itemFacts_->calm == calm && itemFacts_->from <= at
        && at < itemFacts_->until)
        return *itemFacts_;
    ItemFacts facts{at, at.addSecs(60), island, calm, {}, {}};
    for (const Item& item : items_) {
        if (item.dueAt && *item.dueAt > at && *item.dueAt < facts.until)
            facts.until = *item.dueAt;
    }
    facts.marks = island >= 0 ? PixelScene::marks(items_, spaces_.at(island).id, at) : PixelScene::marks({}, at);
    if (island >= 0) {
        const QHash<QString, qint64> unlisted = unlistedAreas_.value(spaces_.at(island).id);
        for (auto it = unlisted.cbegin(); it != unlisted.cend(); ++it)
            facts.marks[PixelScene::areas().contains(it.key()) ? it.key() : PixelScene::areas().first()].count
                += it.value();
    }
    if (!calm) {
        QStringList ids;
        for (const Space& space : spaces_)
            ids.append(space.id);
        for (const int age : IslandAging::ages(items_, ids, at))
            facts.ages.append(age);
    }
    itemFacts_ = std::move(facts);
    return *itemFacts_;
}

PixelWorldFraming::Frame PixelWorldView::frameFor(const QSizeF& size) const
{
    PixelWorldFraming::Input input;
    input.width = std::trunc(size.width());
    input.height = std::trunc(size.height());
    input.bottomInset = bottomInset_;
    input.closeUp = closeUp_;
    input.camera = camera();
    input.zoom = zoom_;
    input.islands = spaces_.size();
    return PixelWorldFraming::frame(input);
}

bool PixelWorldView::mayRun() const
{
    const QWidget* top = window();
    return isVisible() && !(top && top->isMinimized());
}

void PixelWorldView::restart()
{
    ++generation_;
    lastT_ = -1;
    timer_.stop();
    if (!isVisible())
        return;
    // The world's first frame waits for its art and never makes the
    // program's first: a start asks for it once that one is on screen, and
    // a start that quits there draws no world at all.
    if (AfterFirstPaint::isWaiting()) {
        if (!std::exchange(restartHeld_, true))
            AfterFirstPaint::later(this, [this] {
                restartHeld_ = false;
                restart();
            });
        return;
    }
    // A frame in flight is dropped when it lands; the next one follows it.
    if (!inFlight_)
        tick();
}

void PixelWorldView::tick()
{
    if (inFlight_ || !isVisible())
        return;
    wasActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive && mayRun();
    const bool calm = still();
    zoom_ = PixelWorldFraming::easeZoom(zoom_, overview_, calm);
    if (overview_)
        zoomed_ = true;
    const PixelWorldFraming::Frame frame = frameFor(sceneSize());
    PixelFrameRenderer::Request request;
    request.state = engineState(now_());
    // Standing still, a frame like the one shown is not drawn again: only
    // the hour's sky, the season or the inputs change it.
    const bool same = !image_.isNull() && drawn_ && sameWorld(*drawn_, request.state) && drawnFrame_ == frame;
    if (calm && lastT_ >= 0 && same) {
        schedule();
        return;
    }
    drawn_ = request.state;
    drawnFrame_ = frame;
    request.t = double(started_.elapsed());
    request.dt = calm || lastT_ < 0 ? 0 : std::min(request.t - lastT_, maxStepMs);
    lastT_ = request.t;
    request.width = frame.width;
    request.height = frame.height;
    request.lift = frame.lift;
    request.keepSky = zoomed_;
    asked_ = generation_;
    inFlight_ = true;
    watcher_.setFuture(renderer_->render(std::move(request)));
}

void PixelWorldView::frameReady()
{
    inFlight_ = false;
    if (asked_ == generation_) {
        // Only what the frame changed is painted again, over the picture
        // already shown; a frame like the last one paints nothing.
        const QImage next = watcher_.result();
        std::optional<QList<QRect>> changed = renderer_->changes(next, image_);
        if (!changed)
            changed = PixelFrameRenderer::changedPixels(image_, next);
        const bool wasNull = image_.isNull();
        shownBefore_ = image_.cacheKey();
        image_ = next;
        if (image_.isNull() != wasNull)
            updateOpaquePart();
        if (!changed->isEmpty()) {
            // At a ratio that is not whole, the window rounds a region of
            // points to its pixels its own way, and a copy of a part begins
            // inside a pixel: the changed rows are painted as one part.
            const qreal ratio = devicePixelRatioF();
            const bool wholePixels = ratio == std::floor(ratio);
            QRegion shown = shownPart(*changed, width(), sceneSize(), image_.size(), ratio,
                                      cornerRadius_ > 0 && wholePixels);
            if (!wholePixels)
                shown = shown.boundingRect();
            if (cornerRadius_ > 0)
                rescale(shown);
            update(shown);
            // The corners are the parent's to paint.
            if (!opaque_.isEmpty())
                if (const QRegion corners = shown - opaque_; !corners.isEmpty())
                    parentWidget()->update(corners.translated(pos()));
        }
    }
    if (asked_ != generation_)
        tick();
    else
        schedule();
}

void PixelWorldView::schedule()
{
    // Not active: the frame just drawn stands until something changes.
    if (const std::optional<int> period = framePeriodMs(wasActive_, mayRun(), still()))
        timer_.start(*period);
}

std::optional<int> PixelWorldView::pendingPeriodMs() const
{
    if (!timer_.isActive())
        return std::nullopt;
    return timer_.interval();
}

void PixelWorldView::renderNow()
{
    timer_.stop();
    watcher_.waitForFinished();
    ++generation_;
    zoom_ = PixelWorldFraming::easeZoom(zoom_, overview_, true);
    const PixelWorldFraming::Frame frame = frameFor(sceneSize());
    PixelFrameRenderer::Request request;
    request.state = engineState(now_());
    request.t = double(started_.elapsed());
    request.width = frame.width;
    request.height = frame.height;
    request.lift = frame.lift;
    request.keepSky = zoomed_ || overview_;
    image_ = renderer_->render(std::move(request)).result();
    updateOpaquePart();
    update();
    if (!opaque_.isEmpty())
        parentWidget()->update(geometry());
    // The frame loop goes on from this frame: a view shown in an active
    // program would otherwise stand still until its window or the program
    // changed state.
    wasActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive && mayRun();
    schedule();
}

void PixelWorldView::paintEvent(QPaintEvent* event)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    // Hard pixel edges: no smoothing when scaled up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const double h = sceneSize().height();
    painter.setClipRect(QRect(QPoint(0, 0), sceneSize()));
    const QRectF target = pictureRect(width(), sceneSize(), image_.size());
    if (cornerRadius_ <= 0) {
        painter.drawImage(target, image_);
        return;
    }
    // The picture as the fill of the rounded shape: its edges smooth, its
    // pixels still hard. It is laid on at the window's pixels, as scaled
    // once for the parts each frame changed.
    const QImage& scaled = scaledFrame(painter);
    const QRect scene(0, 0, width(), int(h));
    rounded_.paint(painter, scaled, scene, scene, cornerRadius_, event->region(),
                   opaque_.isEmpty() ? RoundedPicture::Parts::whole : RoundedPicture::Parts::inside);
}

void PixelWorldView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateOpaquePart();
    placeControls();
    restart();
}

void PixelWorldView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowWatch_->follow();
    restart();
}

void PixelWorldView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

void PixelWorldView::step(int direction)
{
    const int n = int(spaces_.size());
    if (overview_) {
        if (n == 0)
            return;
        setOverview(false);
        setCurrent(direction > 0 ? 0 : n - 1);
        AppAnalytics::track(QStringLiteral("world:island_switch"));
        return;
    }
    const int target = limitedCurrent() + (direction > 0 ? 1 : -1);
    if (target < 0 || target >= n) {
        Q_EMIT overviewRequested();
        return;
    }
    setCurrent(target);
    AppAnalytics::track(QStringLiteral("world:island_switch"));
}

void PixelWorldView::pinchChanged(double magnification)
{
    if (!pinchToZoom_ || !(magnification > 0))
        return;
    const double base = pinchStart_.value_or(camera());
    pinchStart_ = base;
    const double next = PixelWorldFraming::clampCamera(base / magnification);
    const bool moved = next != camera();
    pinched_ = next;
    if (moved)
        restart();
}

void PixelWorldView::pinchEnded()
{
    pinchStart_.reset();
    gestureMagnification_ = 1;
    wheelNotches_.reset();
    wheelPause_.stop();
}

void PixelWorldView::clickAt(const QPointF& point)
{
    if (image_.isNull())
        return;
    if (point.y() >= sceneSize().height())
        return;
    const double s = double(sceneSize().height()) / std::max(image_.height(), 1);
    const double x = (point.x() - (width() - s * image_.width()) / 2) / s;
    const double y = point.y() / s;
    if (const auto hit = renderer_->hit(x, y, engineState(now_())))
        act(*hit);
}

void PixelWorldView::chooseIsland(int index)
{
    Q_EMIT islandChosen(index);
    setCurrent(index);
}

void PixelWorldView::act(const PixelScene::Hit& hit)
{
    using Kind = PixelScene::Hit::Kind;
    const int n = int(spaces_.size());
    if (hit.kind == Kind::island) {
        chooseIsland(int(hit.island));
        return;
    }
    if (overview_) {
        // In the overview any place picks the island in the middle.
        setOverview(false);
        setCurrent((n - 1) / 2);
        return;
    }
    switch (hit.kind) {
    case Kind::area:
        if (n == 0 || current_ < 0)
            return;
        Q_EMIT areaChosen(spaces_.at(limitedCurrent()), hit.area);
        AppAnalytics::track(QStringLiteral("world:place_open"), {{QStringLiteral("area"), hit.area}});
        return;
    case Kind::boat:
        Q_EMIT boatClicked();
        AppAnalytics::track(QStringLiteral("world:boat_open"));
        return;
    case Kind::vovuvado:
        if (isSignalConnected(QMetaMethod::fromSignal(&PixelWorldView::vovuvadoClicked)))
            Q_EMIT vovuvadoClicked();
        else
            showVovuvadoHint();
        return;
    case Kind::island:
        return;
    }
}

void PixelWorldView::showVovuvadoHint()
{
    auto* box = new QMessageBox(QMessageBox::Information, L10n::Islands::vovuvado(), L10n::Islands::vovuvadoHint(),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("world.vovuvadoHint"));
    box->addButton(L10n::Common::done(), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void PixelWorldView::showHabitHint()
{
    auto* box = new QMessageBox(QMessageBox::Information, L10n::Habits::World::title(), L10n::Habits::World::hint(),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("world.habitHint"));
    box->addButton(L10n::Common::done(), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void PixelWorldView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = event->position();
    dragging_ = false;
    setFocus(Qt::MouseFocusReason);
}

void PixelWorldView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return QWidget::mouseMoveEvent(event);
    if (QLineF(*pressed_, event->position()).length() >= dragStart)
        dragging_ = true;
    if (dragging_) {
        PressGuard::hold(PressGuard::clock().now());
        setCursor(Qt::ClosedHandCursor);
    }
}

void PixelWorldView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QPointF travel = event->position() - *pressed_;
    const bool dragged = dragging_ || QLineF(*pressed_, event->position()).length() >= dragStart;
    pressed_.reset();
    dragging_ = false;
    unsetCursor();
    if (!dragged) {
        clickAt(event->position());
        return;
    }
    PressGuard::hold(PressGuard::clock().now());
    // A swipe to the left shows the next island.
    if (std::abs(travel.x()) > swipeMin && std::abs(travel.y()) < std::abs(travel.x()))
        step(travel.x() < 0 ? 1 : -1);
}

void PixelWorldView::wheelEvent(QWheelEvent* event)
{
    // Only the wheel with Ctrl held pinches; a plain turn is the host's.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        if (wheelNotches_)
            pinchEnded();
        return event->ignore();
    }
    const QPoint pixels = event->pixelDelta();
    const double notches = pixels.isNull() ? event->angleDelta().y() / 120.0 : pixels.y() / 50.0;
    if (notches == 0 || !pinchToZoom_)
        return event->ignore();
    // The notches are summed, not their steps multiplied, so that turning
    // back as far lands exactly where the pinch began. Rolling away brings
    // the camera nearer.
    wheelNotches_ = wheelNotches_.value_or(0) + notches;
    pinchChanged(std::pow(wheelNotch, *wheelNotches_));
    if (event->phase() == Qt::ScrollEnd)
        pinchEnded();
    else
        wheelPause_.start();
    event->accept();
}

bool PixelWorldView::event(QEvent* event)
{
    // The island's name is read in the interface language of the moment.
    if (event->type() == QEvent::LanguageChange)
        updateAccessibleName();
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
        case Qt::EndNativeGesture:
            pinchEnded();
            return true;
        case Qt::ZoomNativeGesture:
            // Each event carries the change since the one before.
            gestureMagnification_ *= 1 + gesture->value();
            pinchChanged(gestureMagnification_);
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void PixelWorldView::updateAccessibleName()
{
    if (spaces_.isEmpty() || current_ < 0) {
        setAccessibleName(QString());
        return;
    }
    setAccessibleName(L10n::Islands::scene(spaces_.at(limitedCurrent()).name));
}

QSize PixelWorldView::sizeHint() const
{
    const int below = controls_ && !controls_->isHidden() ? controls_->sizeHint().height() + controlsGap : 0;
    return {int(PixelScene::islandWidth * 3), int(PixelScene::height * 2) + below};
}

QSize PixelWorldView::minimumSizeHint() const
{
    return {PixelScene::islandWidth, PixelScene::closeUpMinHeight};
}
