/*
 * Shows one file in one of three forms: a playing row for audio, a drawn document row, or a
 * clipped picture box. The public constructors meet in a private one, which sets up thumbnail
 * loading and then either embeds the audio row and stops there, or wires the click to the gallery
 * or preview. Showing the widget asks for the thumbnail; it arrives through the shared cache in
 * image_, which then drives both the size hint and the painting.
 */
#include "DozudOru/talk/bubbles/TalkFileView.h"

#include "DozudOru/talk/bubbles/TalkAttachmentPreview.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/bubbles/TalkThumbnails.h"
#include "DozudOru/talk/conversation/TalkThreadMedia.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Item.h"
#include "api/talk/TalkFileStore.h"
#include "ZazorKit/models/DeviceStorage.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;

namespace talk_file_view {

constexpr int iconSide = 40;
constexpr int rowHeight = 44;
constexpr int tileSide = 118;
constexpr double tileRadius = 9;
constexpr double boxRadius = 12;
constexpr int badgeSide = 48;

QPainterPath rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

}  // namespace talk_file_view

using namespace talk_file_view;

TalkFileView::TalkFileView(QString messageId, TalkFile file, ZazorClient client, bool tiled, bool roundVideo,
                           QWidget* parent)
    : TalkFileView(std::move(messageId), std::move(file), std::move(client), tiled, roundVideo, std::nullopt, parent)
{
}

TalkFileView::TalkFileView(QString messageId, TalkFile file, ZazorClient client, bool tiled, bool roundVideo,
                           TalkAudioRow::Context audio, QWidget* parent)
    : TalkFileView(std::move(messageId), std::move(file), std::move(client), tiled, roundVideo,
                   std::optional<TalkAudioRow::Context>(std::move(audio)), parent)
{
}

TalkFileView::TalkFileView(QString messageId, TalkFile file, ZazorClient client, bool tiled, bool roundVideo,
                           std::optional<TalkAudioRow::Context> audio, QWidget* parent)
    : QAbstractButton(parent), messageId_(std::move(messageId)), file_(std::move(file)), client_(std::move(client)),
      tiled_(tiled), roundVideo_(roundVideo), sheets_(new SheetHost(this))
{
    setObjectName(QStringLiteral("talk.file"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleLabel());
    setToolTip(file_.name);
    if (tiled_)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The two callbacks tie the loader to the shared cache; a miss is handed over as a null image.
    thumbnails_ = new TalkThumbnails(
        client_, [](const QString& key) { return TalkFileCache::image(key).value_or(QImage()); },
        [](const QString& key, const QImage& image) { TalkFileCache::store(image, key); }, this);
    // The signal carries only the key, so loadThumbnail reads the picture from the cache; once
    // image_ is set, later signals change nothing.
    connect(thumbnails_, &TalkThumbnails::loaded, this, [this](const QString& key) {
        if (key == cacheKey() && image_.isNull())
            loadThumbnail();
    });
    // The click is the view's one action; a copy is saved from the preview.
    if (file_.kind == AttachmentKind::audio) {
        // Returns before the click is connected: a click on the frame around the audio row must
        // not open a preview.
        addAudioRow(std::move(audio));
        return;
    }
    connect(this, &QAbstractButton::clicked, this, &TalkFileView::open);
    sheets_->setOnDismiss([this](const QString&) { Q_EMIT previewChanged(false); });
}

// An audio file is no button: its row plays it in place, under the same
// identity as in the chat, so that both show the one playing.
void TalkFileView::addAudioRow(std::optional<TalkAudioRow::Context> context)
{
    // Takes back what the constructor set up for a button: the hand cursor, the keyboard focus and
    // the "open" name would promise an action this frame does not have.
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(file_.name);
    // Taken after the last dot: "song.mp3" gives "mp3", while a name without a suffix falls back
    // to "m4a".
    const QString suffix = QFileInfo(file_.name).suffix();
    // The loader holds its own copies of the client and the ids, so it does not reach back into
    // this view when it runs.
    TalkAudioRow::Item item{TalkThreadMedia::fileIdentity(file_.id), file_.name, TalkBubbleLayout::sizeText(file_.size),
                            std::nullopt, suffix.isEmpty() ? QStringLiteral("m4a") : suffix,
                            [client = client_, messageId = messageId_,
                             id = file_.id](TalkVoicePlayback::Cancellation cancellation) {
                                return TalkFileStore::cachedTalkFile(client, messageId, id, std::move(cancellation));
                            }};
    audioRow_ = new TalkAudioRow(
        std::move(item),
        context ? std::move(*context) : TalkAudioRow::sharedContext(DeviceStorage::currentAccount().value_or(QString())),
        this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(audioRow_);
    setMaximumWidth(rowMaxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TalkFileView::~TalkFileView() = default;

bool TalkFileView::isMedia() const
{
    return file_.kind == AttachmentKind::image || file_.kind == AttachmentKind::video;
}

bool TalkFileView::isRow() const
{
    // A tile is never a row, whatever its kind, and a document with a cached picture is shown as
    // that picture instead.
    return !audioRow_ && !tiled_ && image_.isNull() && !isMedia();
}

QString TalkFileView::accessibleLabel() const
{
    return L10n::Item::Files::open(file_.name);
}

QString TalkFileView::cacheKey() const
{
    return TalkBubbleLayout::imageKey(file_);
}

void TalkFileView::loadThumbnail()
{
    if (!image_.isNull())
        return;
    // The cache is asked for files of every kind; only pictures and videos go on to a request when
    // it has nothing.
    if (const std::optional<QImage> cached = TalkFileCache::image(cacheKey())) {
        image_ = *cached;
        // An untiled box can change from the placeholder's size to the picture's, so the layout
        // has to ask for the hint again.
        updateGeometry();
        update();
        return;
    }
    if (isMedia())
        thumbnails_->request(messageId_, file_);
}

void TalkFileView::open()
{
    if (audioRow_)
        return;
    const bool roundNote = file_.kind == AttachmentKind::video && roundVideo_;
    // A video note skips the gallery and goes to the preview, as other media does when no opener
    // was set.
    if (isMedia() && !roundNote && gallery_) {
        gallery_(messageId_, file_);
        return;
    }
    // Copied so that the sheet's builder and its loader depend on none of this view's members.
    const ZazorClient client = client_;
    const QString messageId = messageId_;
    const TalkFile file = file_;
    const bool circle = isMedia() && roundVideo_;
    sheets_->present(QStringLiteral("preview"), [client, messageId, file, circle]() -> QWidget* {
        return new TalkAttachmentPreview(file, circle, [client, messageId, id = file.id] {
            return TalkFileStore::cachedTalkFile(client, messageId, id);
        });
    });
    Q_EMIT previewChanged(true);
}

QSize TalkFileView::sizeHint() const
{
    if (audioRow_)
        return audioRow_->sizeHint().boundedTo({rowMaxWidth, QWIDGETSIZE_MAX});
    if (tiled_)
        return {tileSide, tileSide};
    if (isRow())
        return {rowMaxWidth, rowHeight};
    TalkBubbleContext context;
    // Whatever key the bubble layout asks for, it is given this view's own picture, which is null
    // while the thumbnail loads.
    context.image = [this](const QString&) { return image_; };
    return TalkBubbleLayout::imageBox(file_, context);
}

void TalkFileView::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    // Loading waits until the view is shown; with a picture already there this does nothing.
    loadThumbnail();
}

void TalkFileView::paintEvent(QPaintEvent*)
{
    if (audioRow_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isRow()) {
        paintRow(painter);
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), Theme::Radius::control / 2 + 1);
        return;
    }
    QRect box = rect();
    // A layout may give the widget more room than the picture needs; the box keeps the hinted size
    // at the top left, or less when the widget is smaller.
    if (!tiled_)
        box.setSize(sizeHint().boundedTo(size()));
    paintTile(painter, box);
}

void TalkFileView::paintTile(QPainter& painter, const QRect& box)
{
    const bool round = file_.kind == AttachmentKind::video && roundVideo_;
    QRectF outer = box;
    if (tiled_) {
        // A tile stays square even in an oblong cell: 130 × 118 is drawn as 118 × 118 from the top
        // left.
        const double side = std::min(box.width(), box.height());
        outer = QRectF(box.x(), box.y(), side, side);
    }
    // Reached with the keyboard, the picture draws itself further in,
    // inside the ring round it.
    const bool ring = FocusRing::shown(*this);
    const qreal outerRadius = round ? outer.height() / 2 : tiled_ ? tileRadius : boxRadius;
    const QRectF shape = ring ? FocusRing::fillRect(outer) : outer;
    QPainterPath clip;
    if (round)
        clip.addEllipse(shape);
    else
        clip = rounded(shape, ring ? FocusRing::fillRadius(outerRadius) : outerRadius);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(shape, Theme::surface2().current());
    if (!image_.isNull()) {
        // Scaled to cover the shape, with the surplus cut by the clip: a 400 × 200 picture in a
        // 118 × 118 tile becomes 236 × 118 and loses 59 on either side.
        const QImage filled =
            image_.scaled(shape.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPointF(shape.center().x() - filled.width() / 2.0, shape.center().y() - filled.height() / 2.0),
                          filled);
    } else if (tiled_) {
        const QRectF glyph(shape.center().x() - 12, shape.center().y() - 12, 24, 24);
        SymbolTable::paint(painter, glyph, file_.kind == AttachmentKind::video ? u"play.fill" : u"photo",
                           Theme::textMuted().current());
    }
    // The clip has to end here: the focus ring runs outside the shape and would be cut away.
    painter.restore();
    // A tile without its picture already carries a glyph, so the badge waits; an untiled video has
    // it over the placeholder too, and a video note has none.
    if (file_.kind == AttachmentKind::video && !round && (!tiled_ || !image_.isNull()))
        paintPlayBadge(painter, shape);
    if (ring)
        FocusRing::paint(painter, outer, outerRadius);
}

void TalkFileView::paintPlayBadge(QPainter& painter, const QRectF& area)
{
    const QRectF badge(area.center().x() - badgeSide / 2.0, area.center().y() - badgeSide / 2.0, badgeSide, badgeSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 115));
    painter.drawEllipse(badge);
    SymbolTable::paint(painter, badge.adjusted(14, 14, -14, -14), u"play.fill", Qt::white);
}

void TalkFileView::paintRow(QPainter& painter)
{
    const int top = (height() - iconSide) / 2;
    const QRectF icon(0, top, iconSide, iconSide);
    QColor tint = Theme::accent().current();
    tint.setAlphaF(0.14);
    painter.fillPath(rounded(icon, 10), tint);
    SymbolTable::paint(painter, icon.adjusted(10, 10, -10, -10), u"doc.fill", Theme::accent().current());

    const int x = iconSide + int(Theme::Space::s) + 2;
    const int width = std::min(this->width(), rowMaxWidth) - x;
    const QFont name = TypeScale::font(TypeScale::Style::subheadline, QFont::Medium);
    const QFont size = TypeScale::font(TypeScale::Style::caption);
    const int nameHeight = QFontMetrics(name).height();
    const int sizeHeight = QFontMetrics(size).height();
    // The name, a gap of 2 and the size are centred as one block.
    const int textTop = (height() - nameHeight - 2 - sizeHeight) / 2;
    painter.setFont(name);
    painter.setPen(Theme::text().current());
    // Shortened in the middle, so that a long name keeps its start and its extension.
    painter.drawText(QRect(x, textTop, width, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(name).elidedText(file_.name, Qt::ElideMiddle, width));
    painter.setFont(size);
    painter.setPen(Theme::textMuted().current());
    painter.drawText(QRect(x, textTop + nameHeight + 2, width, sizeHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     TalkBubbleLayout::sizeText(file_.size));
}
