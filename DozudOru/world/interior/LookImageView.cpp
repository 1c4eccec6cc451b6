/*
 * Shows a look's picture or, without one, its drawn preset, both in a widget and for callers that
 * paint rows themselves. The widget loads on being shown and when its picture id changes while
 * visible; load() tries the shared memory cache first, then download(), and repaints on success.
 * The static fetch() and paint() work as a pair: one fills the shared cache, the other draws from
 * whatever it holds. Both routes end in paintPicture(), so cropping and corners come out alike.
 */
#include "DozudOru/world/interior/LookImageView.h"

#include "DozudOru/world/interior/LookArt.h"
#include "DozudOru/world/interior/LookImageCache.h"
#include "ZazorKit/models/DeviceStorage.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

LookImageView::LookImageView(ClientSource client, LookOwner owner, std::optional<Look> look,
                             std::optional<QString> spaceKind, LookSlot slot, QWidget* parent)
    : QWidget(parent),
      client_(std::move(client)),
      owner_(std::move(owner)),
      look_(std::move(look)),
      spaceKind_(std::move(spaceKind)),
      slot_(slot)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

LookImageView::~LookImageView()
{
    *alive_ = false;
}

void LookImageView::setLook(const std::optional<Look>& look)
{
    const std::optional<QString> before = imageKey();
    look_ = look;
    update();
    // A look that keeps its picture id needs the repaint alone. A hidden view skips the load
    // because showEvent() starts one later.
    if (imageKey() != before && isVisible())
        load();
}

std::optional<QString> LookImageView::imageKey() const
{
    return imageKeyOf(look_, slot_);
}

LookPreset LookImageView::preset() const
{
    return LookPresets::resolve(look_, spaceKind_);
}

QCoro::Task<std::optional<QImage>> LookImageView::download(ZazorClient client, LookOwner owner, LookSlot shown,
                                                            QString key)
{
    QByteArray bytes;
    try {
        // The account's folder of looks first, the service after.
        const std::function<QCoro::Task<QByteArray>()> fetch = [client, owner, shown] {
            return client.lookImage(owner, shown);
        };
        // Storage runs fetch when it needs the service, so a failure on either route arrives here
        // as an exception and becomes an empty result.
        bytes = co_await DeviceStorage::lookImage(key, fetch);
    } catch (...) {
        co_return std::nullopt;
    }
    QImage decoded;
    if (!decoded.loadFromData(bytes))
        co_return std::nullopt;
    co_return decoded;
}

QCoro::Task<> LookImageView::load()
{
    // Each call makes the earlier ones stale, even if it returns early below. If load 1 is still
    // waiting when load 2 starts, load 1 resumes with 1 against 2 and drops its picture.
    const quint64 generation = ++generation_;
    const std::optional<LookSlot> shown = LookPresets::imageSlot(slot_, look_);
    const std::optional<QString> key = imageKey();
    if (!shown || !key) {
        image_.reset();
        update();
        co_return;
    }
    if (const std::optional<QImage> held = LookImageCache::shared().find(*key)) {
        image_ = *held;
        update();
        Q_EMIT imageChanged();
        co_return;
    }
    if (!client_)
        co_return;
    // The widget may be destroyed during the wait, so the coroutine holds its own share of the
    // flag. After resuming, the flag has to be tested first, since reading generation_ already
    // touches the widget.
    const std::shared_ptr<bool> alive = alive_;
    ++requests_;
    const std::optional<QImage> decoded = co_await download(client_(), owner_, *shown, *key);
    if (!*alive || generation != generation_ || !decoded)
        co_return;
    LookImageCache::shared().insert(*key, *decoded);
    image_ = *decoded;
    update();
    Q_EMIT imageChanged();
}

std::optional<QString> LookImageView::imageKeyOf(const std::optional<Look>& look, LookSlot slot)
{
    const std::optional<LookSlot> shown = LookPresets::imageSlot(slot, look);
    if (!shown || !look)
        return std::nullopt;
    const std::optional<LookImage> picture = look->image(*shown);
    if (!picture)
        return std::nullopt;
    return picture->id;
}

void LookImageView::fetch(const ZazorClient& client, const LookOwner& owner, const std::optional<Look>& look,
                          LookSlot slot, QObject* context, std::function<void()> ready)
{
    static QSet<QString> onTheirWay;
    const std::optional<LookSlot> shown = LookPresets::imageSlot(slot, look);
    const std::optional<QString> key = imageKeyOf(look, slot);
    // In these cases ready is not called, also when another caller's download of the same id is
    // still running.
    if (!shown || !key || LookImageCache::shared().find(*key) || onTheirWay.contains(*key))
        return;
    onTheirWay.insert(*key);
    const QPointer<QObject> guard(context);
    // The lambda captures nothing and takes all it needs as parameters, which are copied into the
    // coroutine's frame and so outlive this call.
    [](ZazorClient client, LookOwner owner, LookSlot shown, QString key, QPointer<QObject> guard,
       std::function<void()> ready) -> QCoro::Task<> {
        const std::optional<QImage> decoded = co_await download(std::move(client), std::move(owner), shown, key);
        // Removed on failure too, so that a later call can try the id again.
        onTheirWay.remove(key);
        if (decoded)
            LookImageCache::shared().insert(key, *decoded);
        // A null or destroyed context drops the callback, but the picture has still reached the
        // cache.
        if (decoded && guard && ready)
            ready();
    }(client, owner, *shown, *key, guard, std::move(ready));
}

void LookImageView::paint(QPainter& painter, const QRectF& rect, const std::optional<Look>& look,
                          const std::optional<QString>& spaceKind, LookSlot slot, double radius)
{
    const std::optional<QString> key = imageKeyOf(look, slot);
    paintPicture(painter, rect, key ? LookImageCache::shared().find(*key) : std::nullopt,
                 LookPresets::resolve(look, spaceKind), slot, radius);
}

void LookImageView::paintPicture(QPainter& painter, const QRectF& rect, const std::optional<QImage>& image,
                                 LookPreset preset, LookSlot slot, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    // Intersecting keeps a clip the caller has already set, such as that of a list row.
    painter.setClipPath(clip, Qt::IntersectClip);
    if (image) {
        // Scaled to cover the rect and centred, the overhang being clipped: a 200 by 100 picture
        // in a 50 by 50 rect becomes 100 by 50 and loses 25 on the left and right.
        const QSizeF scaled = QSizeF(image->size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), *image);
    } else {
        LookArt::paint(painter, rect, preset, slot);
    }
    painter.restore();
}

void LookImageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

void LookImageView::setCorner(double radius, double ring, std::optional<QColor> ringColor)
{
    radius_ = radius;
    ring_ = ring;
    ringColor_ = ringColor;
    update();
}

void LookImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A held picture counts only while the look still names one; a hidden view whose look lost its
    // picture keeps image_ until the next load.
    paintPicture(painter, QRectF(rect()), image_ && imageKey() ? image_ : std::nullopt, preset(), slot_, radius_);
    if (ring_ > 0 && ringColor_) {
        painter.setClipping(false);
        painter.setPen(QPen(*ringColor_, ring_));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its path, so the path moves in by half the width. With ring 4 and radius
        // 12 it is inset by 2 with radius 10, and the stroke's outer edge meets the widget's edge.
        const QRectF inner = QRectF(rect()).adjusted(ring_ / 2, ring_ / 2, -ring_ / 2, -ring_ / 2);
        painter.drawRoundedRect(inner, radius_ - ring_ / 2, radius_ - ring_ / 2);
    }
}
