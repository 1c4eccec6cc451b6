/*
 * Shows the waiting attachments as a horizontal row of tiles and rebuilds the row whenever
 * setItems() brings a different list or the interface language changes. Between rebuilds a tile
 * follows its item by the item's changed signal: refresh() renews the texts and asks for a
 * repaint, and paintEvent() reads picture, progress and failure straight from the item. Clicks on
 * a tile or its cross and the context menu end in the tray's two signals. They do not touch the
 * list, so a removed tile stays until the owner calls setItems() without its item.
 */
#include "DozudOru/talk/composer/TalkDraftTray.h"

#include "DozudOru/talk/media/TalkDraftItem.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolButton>

#include <cmath>

using Components::Schemas::AttachmentKind;

namespace talk_draft_tray {

// Margin around the picture, used again as the gap between the progress bar and the picture's
// edges.
constexpr int inset = 4;
constexpr int radius = 10;
constexpr int crossSide = 22;

// A kind without a case of its own gets the document symbol. The views point at string literals,
// so they stay valid after the return.
QStringView kindSymbol(AttachmentKind kind)
{
    switch (kind) {
    case AttachmentKind::image: return u"photo";
    case AttachmentKind::video: return u"video";
    case AttachmentKind::audio: return u"waveform";
    default: return u"doc";
    }
}

bool inProgress(const TalkDraftItem::Phase& phase)
{
    using Kind = TalkDraftItem::Phase::Kind;
    return phase.kind == Kind::preparing || phase.kind == Kind::uploading;
}

// One waiting attachment. Its geometry: the square picture at the top with
// the cross over its top-right corner, the name under it, one caption line.
class Tile : public QAbstractButton {
public:
    // The tile shares ownership of the item, so item_ can be read in any paint, even after the
    // tray has dropped the item from its list.
    Tile(std::shared_ptr<TalkDraftItem> item, QWidget* parent) : QAbstractButton(parent), item_(std::move(item))
    {
        setObjectName(QStringLiteral("talk.attachment"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        const QFontMetrics caption(TypeScale::font(TypeScale::Style::caption2));
        // The width is 64 + 2 * 4 = 72. The height depends on the caption font, so this must use
        // the same text style as paintEvent(), or the name would be cut off or leave a gap.
        setFixedSize(TalkDraftTray::thumbSide + 2 * inset,
                     inset + TalkDraftTray::thumbSide + int(Theme::Space::xs) + caption.height() + inset);
        cross_ = new QToolButton(this);
        cross_->setObjectName(QStringLiteral("talk.attachment.remove"));
        cross_->setAutoRaise(true);
        cross_->setCursor(Qt::PointingHandCursor);
        cross_->setIconSize(QSize(crossSide - 4, crossSide - 4));
        cross_->setFixedSize(crossSide, crossSide);
        // With a width of 72 the cross covers x 50 to 72 and y 0 to 22, while the picture ends at
        // x 68 and starts at y 4, so it overhangs the corner by 4 on both sides.
        cross_->move(width() - crossSide, 0);
        // Uses item_ because the parameter has been moved from and is empty here. The direct
        // refresh() below sets the texts that would otherwise wait for the item's first change.
        connect(item_.get(), &TalkDraftItem::changed, this, &Tile::refresh);
        refresh();
    }

    // Lets the tray connect the removal. As a child button the cross takes its own clicks, so
    // removing an attachment does not open it as well.
    QToolButton* cross() const { return cross_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF thumb(inset, inset, TalkDraftTray::thumbSide, TalkDraftTray::thumbSide);
        QPainterPath clip;
        clip.addRoundedRect(thumb, radius, radius);
        painter.save();
        painter.setClipPath(clip);
        painter.fillRect(thumb, Theme::surface2().current());
        if (!item_->thumbnail().isNull()) {
            // Scaled to cover the square and then centred, the surplus falling to the clip: a 200
            // x 100 picture becomes 128 x 64 and is drawn from x -28, of which 4 to 68 stays
            // visible.
            const QImage filled = item_->thumbnail().scaled(thumb.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                                            Qt::SmoothTransformation);
            painter.drawImage(QPointF(thumb.center().x() - filled.width() / 2.0,
                                      thumb.center().y() - filled.height() / 2.0),
                              filled);
        } else {
            const double glyph = TalkDraftTray::thumbSide * 0.4;
            SymbolTable::paint(painter, QRectF(thumb.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                               kindSymbol(item_->kind()), Theme::textMuted().current());
        }
        // Painted while the clip is still set, so the failure cover gets the picture's rounded
        // corners. The focus ring and hover border come after restore() and are not cut by it.
        paintState(painter, thumb);
        painter.restore();
        if (hasFocus()) {
            FocusRing::paint(painter, thumb, radius);
        } else if (underMouse()) {
            painter.setPen(QPen(Theme::border().current(), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(thumb.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
        }
        painter.setFont(TypeScale::font(TypeScale::Style::caption2));
        painter.setPen(Theme::textMuted().current());
        const QRectF caption(0, thumb.bottom() + int(Theme::Space::xs), width(), painter.fontMetrics().height());
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop,
                         painter.fontMetrics().elidedText(item_->name(), Qt::ElideMiddle, width()));
    }

    void enterEvent(QEnterEvent* event) override
    {
        // The hover border depends on underMouse() at paint time, so entering and leaving both
        // have to ask for a repaint.
        update();
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    // A thin bar along the picture's foot while the file is prepared or
    // uploaded; a tinted cover with a mark when that failed.
    void paintState(QPainter& painter, const QRectF& thumb)
    {
        const TalkDraftItem::Phase& phase = item_->phase();
        if (phase.kind == TalkDraftItem::Phase::Kind::failed) {
            QColor cover = Theme::danger().current();
            cover.setAlphaF(0.35);
            painter.fillRect(thumb, cover);
            const double glyph = TalkDraftTray::thumbSide * 0.36;
            SymbolTable::paint(painter, QRectF(thumb.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                               u"exclamationmark.triangle.fill", Theme::primaryForeground().current());
            return;
        }
        if (!inProgress(phase))
            return;
        // For the 64 wide picture the track is 56 wide and 4 high, from x 8 and y 60.
        const QRectF track(thumb.left() + inset, thumb.bottom() - inset - 4, thumb.width() - 2 * inset, 4);
        QColor shade(0, 0, 0, 110);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(track, 2, 2);
        painter.setBrush(Theme::accent().current());
        QRectF done = track;
        // Never narrower than the bar is high, so the rounded ends keep their shape: progress 0
        // gives 4, progress 0.5 gives 28.
        done.setWidth(std::max(track.height(), track.width() * item_->progress()));
        painter.drawRoundedRect(done, 2, 2);
    }

    void refresh()
    {
        const QString& name = item_->name();
        cross_->setIcon(SymbolTable::icon(u"xmark.circle.fill", Theme::textMuted()));
        cross_->setAccessibleName(L10n::Item::Files::remove(name));
        cross_->setToolTip(L10n::Item::Files::remove(name));
        setAccessibleName(L10n::Item::Files::open(name));
        const TalkDraftItem::Phase& phase = item_->phase();
        QString state;
        if (phase.kind == TalkDraftItem::Phase::Kind::failed)
            state = item_->failure().value_or(L10n::Talk::uploadFailed());
        else if (inProgress(phase))
            state = L10n::Talk::uploadPreparing() + QStringLiteral(" ")
                  + L10n::formattingLocale().toString(std::lround(item_->progress() * 100)) + QStringLiteral("%");
        // Set even when empty, so that the text of an earlier upload or failure does not outlast
        // that phase. A progress of 0.426 reads as 43%.
        setAccessibleDescription(state);
        setToolTip(state.isEmpty() ? name : name + QLatin1Char('\n') + state);
        update();
    }

    std::shared_ptr<TalkDraftItem> item_;
    QToolButton* cross_;
};

}  // namespace talk_draft_tray

TalkDraftTray::TalkDraftTray(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("talk.attachments"));
    row_->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    row_->setSpacing(int(Theme::Space::s));
    row_->addStretch();
}

void TalkDraftTray::setItems(const QList<std::shared_ptr<TalkDraftItem>>& items)
{
    // Compares the pointers, not the contents: a change inside an item reaches its tile by signal
    // and needs no rebuild, which would also lose the keyboard focus.
    if (items == items_)
        return;
    items_ = items;
    build();
}

void TalkDraftTray::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        build();
}

void TalkDraftTray::build()
{
    // A tile may be the sender of the click that removed it: it goes once
    // control is back in the event loop.
    while (QLayoutItem* entry = row_->takeAt(0)) {
        if (QWidget* tile = entry->widget()) {
            tile->hide();
            tile->setParent(nullptr);
            tile->deleteLater();
        }
        // takeAt() hands over the layout entry, and deleting it leaves the widget alone. The
        // trailing stretch is such an entry too, with no widget.
        delete entry;
    }
    for (const std::shared_ptr<TalkDraftItem>& item : std::as_const(items_)) {
        auto* tile = new talk_draft_tray::Tile(item, this);
        // The lambda holds its own reference to the item, so the item outlives a handler that
        // calls setItems() without it.
        connect(tile, &QAbstractButton::clicked, this, [this, item] { Q_EMIT openRequested(item); });
        connect(tile->cross(), &QToolButton::clicked, this, [this, item] { Q_EMIT removeRequested(item); });
        ActionMenu::setContextActions(
            tile, {MenuAction(QStringLiteral("talk.attachment.open"), L10n::Item::Files::open(item->name()),
                              [this, item] { Q_EMIT openRequested(item); })
                       .withSymbol(QStringLiteral("eye")),
                   MenuAction(QStringLiteral("talk.attachment.delete"), L10n::Item::Files::remove(item->name()),
                              [this, item] { Q_EMIT removeRequested(item); })
                       .withSymbol(QStringLiteral("trash"))
                       .withDestructive()});
        row_->addWidget(tile);
    }
    // Takes up the spare width behind the last tile and keeps the tiles at the leading edge.
    row_->addStretch();
}
