/*
 * Lays out a message that is still being sent, and lays it out again when what it shows has
 * changed. The send's changed signal leads to rebuild, which compares a snapshot of the send with
 * the one last built and stops when they are equal, so that mere progress leaves the widgets in
 * place. Otherwise it clears the column and fills it with picture tiles, file rows, the text and,
 * after a failure, the reason with two buttons. Clicks are handed to the upload queue together
 * with the send; the bubble itself alters nothing in the send.
 */
#include "DozudOru/talk/media/TalkPendingBubble.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/media/TalkUploadRing.h"
#include "DozudOru/talk/media/TalkUploads.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/Theme.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using Components::Schemas::AttachmentKind;

namespace talk_pending_bubble {

// Black at 140 of 255, about 55 percent opaque, so that white badge text stays legible on a bright
// picture.
const QColor shade(0, 0, 0, 140);

// The square picture of a picture or video attachment.
class DraftThumb : public QWidget {
public:
    // Shares ownership of the draft: the widget may still wait for its deferred deletion after the
    // send has let go of the draft.
    DraftThumb(std::shared_ptr<TalkDraftItem> item, int radius, QWidget* parent)
        : QWidget(parent), item_(std::move(item)), radius_(radius)
    {
        // A new thumbnail, duration or phase is painted in place.
        connect(item_.get(), &TalkDraftItem::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    // The clip is set before anything is drawn, so the background, the picture and the badges are
    // all cut to the same rounded corners.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(rect(), radius_, radius_);
        painter.setClipPath(clip);
        painter.fillRect(rect(), Theme::surface2().current());
        if (!item_->thumbnail().isNull()) {
            // Scaled to cover the whole square, with the overhang left to the clip. A 400 by 200
            // picture in a tile of 200 keeps that size and is drawn at x = (200 - 400) / 2 = -100,
            // so its middle shows.
            const QImage filled = item_->thumbnail().scaled(size(), Qt::KeepAspectRatioByExpanding,
                                                            Qt::SmoothTransformation);
            painter.drawImage(QPoint((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
        } else {
            // Until there is a thumbnail, a 24 px symbol takes the middle: in a tile of 118 its
            // box starts at 59 - 12 = 47.
            const QRectF glyph(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24);
            SymbolTable::paint(painter, glyph, item_->kind() == AttachmentKind::video ? u"video" : u"photo",
                               Theme::textMuted().current());
        }
        if (item_->phase().kind == TalkDraftItem::Phase::Kind::preparing)
            badge(painter, L10n::Talk::uploadPreparing(), badgeFont(), 6, true);
        // An absent length and a length of 0 both leave the badge out; VideoPoster uses 0 for a
        // length that cannot be read.
        if (item_->kind() == AttachmentKind::video && item_->seconds() && *item_->seconds() > 0) {
            // Digits of one width, so that the badge keeps its size as the
            // duration arrives.
            badge(painter, TalkPendingBubble::durationText(*item_->seconds()), MonospacedDigits::of(badgeFont()), 5,
                  false, u"play.fill");
        }
    }

private:
    static QFont badgeFont()
    {
        QFont font;
        font.setPixelSize(10);
        font.setWeight(QFont::DemiBold);
        return font;
    }

    // A white label on a dark capsule, inset 4 from the top or bottom
    // leading corner, with an optional symbol before its text.
    void badge(QPainter& painter, const QString& text, const QFont& font, int sidePadding, bool top,
               QStringView symbol = {})
    {
        // Set before measuring, as fontMetrics() describes the painter's current font.
        painter.setFont(font);
        const QSize textSize = painter.fontMetrics().size(Qt::TextSingleLine, text);
        const int glyph = symbol.isEmpty() ? 0 : textSize.height() - 2;
        const int gap = symbol.isEmpty() ? 0 : 3;
        // With text 12 px high and a symbol, the symbol is 10 wide and the gap 3. In a tile of 118
        // the lower badge then starts at 118 - 4 - 12 - 4 = 98, is 16 high and ends at 114, 4
        // above the edge.
        const QRectF box(4, top ? 4 : height() - 4 - textSize.height() - 4,
                         glyph + gap + textSize.width() + 2 * sidePadding, textSize.height() + 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        if (!symbol.isEmpty()) {
            const QRectF mark(box.left() + sidePadding, box.center().y() - glyph / 2.0, glyph, glyph);
            SymbolTable::paint(painter, mark, symbol, Qt::white);
        }
        // Text is drawn with the pen, which was switched off above to give the capsule no outline.
        painter.setPen(Qt::white);
        painter.drawText(box.adjusted(sidePadding + glyph + gap, 0, -sidePadding, 0), Qt::AlignCenter, text);
    }

    std::shared_ptr<TalkDraftItem> item_;
    int radius_;
};

}  // namespace talk_pending_bubble

using namespace talk_pending_bubble;

TalkPendingBubble::TalkPendingBubble(std::shared_ptr<TalkPendingSend> send, QWidget* parent)
    : TalkPendingBubble(std::move(send), TalkUploads::shared(), parent)
{
}

TalkPendingBubble::TalkPendingBubble(std::shared_ptr<TalkPendingSend> send, TalkUploads& uploads, QWidget* parent)
    : QWidget(parent), send_(std::move(send)), uploads_(uploads), content_(new QWidget(this)), status_(new QLabel(this))
{
    setObjectName(QStringLiteral("talk.pending"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TalkBubbleLayout::rowSpacing);
    row->addSpacing(TalkBubbleLayout::avatarColumnWidth);
    row->addWidget(content_, 1, Qt::AlignTop);
    row->addWidget(status_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    // The signal tells only of later changes, so the first build is started by hand. It cannot be
    // skipped: built_ is still empty and equals no shape.
    connect(send_.get(), &TalkPendingSend::changed, this, &TalkPendingBubble::rebuild);
    rebuild();
}

// Rounds to whole seconds before splitting them, so 59.6 reads 1:00 and not 0:60. Negative lengths
// count as 0, and minutes are not carried into hours: 3725 seconds read 62:05.
QString TalkPendingBubble::durationText(double seconds)
{
    const long total = std::max(0L, std::lround(seconds));
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

// A side of 0 asks for a grid tile: 118 px with the smaller corner radius. The ring is a child of
// the picture, so it lies on top of it and is deleted with it.
QWidget* TalkPendingBubble::tile(const std::shared_ptr<TalkDraftItem>& item, int side)
{
    auto* thumb = new DraftThumb(item, side > 0 ? 12 : 9, content_);
    const int shown = side > 0 ? side : 118;
    thumb->setFixedSize(shown, shown);
    if (item->phase().kind != TalkDraftItem::Phase::Kind::sent) {
        auto* ring = new TalkUploadRing(item, 40, thumb);
        // Centred by the ring's own width and height, since the widget is larger than the 40 px
        // disc by its click margin.
        ring->move((shown - ring->width()) / 2, (shown - ring->height()) / 2);
        // The lambda keeps the draft alive for as long as the connection exists, which ends with
        // the ring.
        connect(ring, &QAbstractButton::clicked, this, [this, item] { uploads_.removeItem(item, send_); });
    }
    return thumb;
}

// The phase is read once, while the row is built. A draft that becomes sent changes the shape, and
// the build that follows puts the check mark, which takes no clicks, in place of the ring.
QWidget* TalkPendingBubble::fileRow(const std::shared_ptr<TalkDraftItem>& item)
{
    auto* row = new QWidget(content_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    if (item->phase().kind == TalkDraftItem::Phase::Kind::sent) {
        auto* check = new QLabel(row);
        check->setPixmap(SymbolTable::pixmap(u"checkmark.circle.fill", 22, Theme::accent().current()));
        check->setFixedSize(34, 34);
        check->setAlignment(Qt::AlignCenter);
        layout->addWidget(check);
    } else {
        auto* ring = new TalkUploadRing(item, 34, row);
        connect(ring, &QAbstractButton::clicked, this, [this, item] { uploads_.removeItem(item, send_); });
        layout->addWidget(ring);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(1);
    auto* name = new QLabel(item->name(), row);
    ThemedText::apply(name, TypeScale::Style::subheadline, Theme::text());
    auto* size = new QLabel(L10n::Formatter().fileSize(item->size()), row);
    ThemedText::apply(size, TypeScale::Style::caption2, Theme::textMuted());
    texts->addWidget(name);
    texts->addWidget(size);
    layout->addLayout(texts, 1);
    return row;
}

// Decides what counts as a change. Anything further that a build reads and that can change must be
// added here, or the bubble keeps showing the old value. The draft's address serves as its
// identity only, to notice drafts added, removed or reordered.
TalkPendingBubble::Shape TalkPendingBubble::shapeOf(const TalkPendingSend& send)
{
    Shape shape{{}, send.text(), send.failure()};
    for (const std::shared_ptr<TalkDraftItem>& item : send.items())
        shape.items.append({item.get(), item->phase().kind == TalkDraftItem::Phase::Kind::sent, item->name(), item->size()});
    return shape;
}

void TalkPendingBubble::rebuild()
{
    Shape shape = shapeOf(*send_);
    if (built_ == shape)
        return;
    built_ = std::move(shape);
    // The cast relies on the constructor, which gives content_ a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(content_->layout());
    // Taking an item out frees the layout item but not its widget. The widgets remain children of
    // content_, those in nested layouts too, and are collected below.
    while (QLayoutItem* item = column->takeAt(0)) {
        // A nested row is its own layout item: deleted once.
        if (QLayout* nested = item->layout())
            delete nested;
        else
            delete item;
    }
    // Every widget of the last build goes, those of nested rows too; later,
    // as a click on one of them may be what asked for this build.
    for (QWidget* child : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden at once, because the deletion waits for the event loop and old widgets would show
        // among the new ones until then. Another build before that finds them again, which does no
        // harm, as repeated deleteLater calls delete once.
        child->hide();
        child->deleteLater();
    }
    QList<std::shared_ptr<TalkDraftItem>> media;
    QList<std::shared_ptr<TalkDraftItem>> files;
    for (const std::shared_ptr<TalkDraftItem>& item : send_->items()) {
        // Pictures and videos come before all other files, whatever their order in the send;
        // within each group the order is kept.
        const bool visual = item->kind() == AttachmentKind::image || item->kind() == AttachmentKind::video;
        (visual ? media : files).append(item);
    }
    if (media.size() == 1) {
        column->addWidget(tile(media.first(), 200), 0, Qt::AlignLeft);
    } else if (media.size() > 1) {
        auto* grid = new QGridLayout();
        grid->setSpacing(TalkBubbleLayout::gridSpacing);
        // Two tiles to a row: three pictures land at (0,0), (0,1) and (1,0).
        for (int i = 0; i < media.size(); ++i)
            grid->addWidget(tile(media[i], 0), i / 2, i % 2);
        // The stretch takes the spare width, which would otherwise spread the two columns apart.
        auto* holder = new QHBoxLayout();
        holder->addLayout(grid);
        holder->addStretch(1);
        column->addLayout(holder);
    }
    for (const std::shared_ptr<TalkDraftItem>& item : files)
        column->addWidget(fileRow(item));
    if (const std::optional<QString> text = send_->text(); text && !text->isEmpty()) {
        auto* label = new QLabel(*text, content_);
        label->setObjectName(QStringLiteral("talk.pending.text"));
        label->setWordWrap(true);
        // Shown literally. By default QLabel guesses the format and would render text that looks
        // like HTML as markup.
        label->setTextFormat(Qt::PlainText);
        ThemedText::apply(label, TypeScale::Style::body, Theme::text());
        column->addWidget(label);
    }
    if (const std::optional<QString> failure = send_->failure()) {
        auto* reason = new QLabel(*failure, content_);
        reason->setObjectName(QStringLiteral("talk.pending.failure"));
        reason->setWordWrap(true);
        ThemedText::apply(reason, TypeScale::Style::footnote, Theme::danger());
        column->addWidget(reason);
        // Both buttons act on the whole send, unlike a click on a ring, which concerns one draft.
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(int(Theme::Space::s));
        auto* retry = new QPushButton(L10n::Talk::uploadRetry(), content_);
        retry->setObjectName(QStringLiteral("talk.pending.retry"));
        auto* remove = new QPushButton(L10n::Talk::uploadRemove(), content_);
        remove->setObjectName(QStringLiteral("talk.pending.remove"));
        ZazorButtonRoles::set(remove, ZazorButtonRole::destructive);
        connect(retry, &QPushButton::clicked, this, [this] { uploads_.retry(send_); });
        connect(remove, &QPushButton::clicked, this, [this] { uploads_.remove(send_); });
        buttons->addWidget(retry);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        column->addLayout(buttons);
    }
    // The status label is a child of the bubble and not of content_, so it outlives each build and
    // only its symbol is exchanged.
    const bool failed = send_->failure().has_value();
    status_->setPixmap(SymbolTable::pixmap(failed ? u"exclamationmark.circle.fill" : u"clock", 14,
                                           (failed ? Theme::danger() : Theme::textMuted()).current()));
}
