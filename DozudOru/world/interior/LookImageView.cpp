#include "DozudOru/world/interior/LookImageView.h"

#include "DozudOru/world/interior/LookImageCache.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "ZazorWorld/look/LookArtCache.h"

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
    if (imageKey() != before && isVisible())
        load();
}

std::optional<QString> LookImageView::imageKey() const
{
    const std::optional<LookSlot> shown = LookPresets::imageSlot(slot_, look_);
    if (!shown || !look_)
        return std::nullopt;
    const std::optional<LookImage> picture = look_->image(*shown);
    if (!picture)
        return std::nullopt;
    return picture->id;
}

LookPreset LookImageView::preset() const
{
    return LookPresets::resolve(look_, spaceKind_);
}

QCoro::Task<> LookImageView::load()
{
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
    const std::shared_ptr<bool> alive = alive_;
    const ZazorClient client = client_();
    const LookOwner owner = owner_;
    ++requests_;
    QByteArray bytes;
    try {
        // The account's folder of looks first, the service after.
        const LookSlot slot = *shown;
        const std::function<QCoro::Task<QByteArray>()> fetch = [client, owner, slot] {
            return client.lookImage(owner, slot);
        };
        bytes = co_await DeviceStorage::lookImage(*key, fetch);
    } catch (...) {
        co_return;
    }
    if (!*alive || generation != generation_)
        co_return;
    QImage decoded;
    if (!decoded.loadFromData(bytes))
        co_return;
    LookImageCache::shared().insert(*key, decoded);
    image_ = decoded;
    update();
    Q_EMIT imageChanged();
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
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.setClipPath(clip);
    if (image_ && imageKey()) {
        const QSizeF scaled = QSizeF(image_->size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
                          *image_);
    } else {
        const qreal ratio = devicePixelRatioF();
        painter.drawImage(QPointF(0, 0),
                          LookArtCache::shared().image(preset(), slot_, (QSizeF(size()) * ratio).toSize(), ratio));
    }
    if (ring_ > 0 && ringColor_) {
        painter.setClipping(false);
        painter.setPen(QPen(*ringColor_, ring_));
        painter.setBrush(Qt::NoBrush);
        const QRectF inner = QRectF(rect()).adjusted(ring_ / 2, ring_ / 2, -ring_ / 2, -ring_ / 2);
        painter.drawRoundedRect(inner, radius_ - ring_ / 2, radius_ - ring_ / 2);
    }
}
