/*
 * Paints one participant in a single pass: background, latest video frame or badge, name tag,
 * button backdrop and speaking ring, each over the one before. The constructor registers the
 * widget with the room as receiver of the tile's video, showVideoFrame stores what arrives and
 * asks for a repaint, and the destructor unregisters it. The tile's data is fixed at construction,
 * so a changed participant needs a new widget. A click on the button is only reported by signal;
 * the tile does not alter the layout itself.
 */
#include "DozudOru/calls/TalkCallTile.h"

#include "DozudOru/talk/TalkBadge.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QToolButton>

namespace talk_call_tile {
constexpr double radius = 16;
constexpr int button = 44;
constexpr double buttonRadius = 12;
// The stage is dark in both appearances; tags and buttons sit on black at
// 65 % opacity, readable over any picture.
const QColor shade(0, 0, 0, 166);
constexpr int buttonInset = 3;
constexpr int tagInset = 4;
constexpr int tagPadding = 5;
}  // namespace talk_call_tile

TalkCallTile::TalkCallTile(const TalkCalls::Tile& tile, const QString& shownName, int badge, bool own, bool focused,
                           RoomClient* room, QWidget* parent)
    : QWidget(parent), tile_(tile), shownName_(shownName), badge_(badge), room_(room)
{
    setObjectName(QStringLiteral("talk.call.tile.") + tile.id);
    setAccessibleName(shownName);
    if (tile.video && room_)
        room_->attachVideo(*tile.video, this);
    // The user's own tile ends here with button_ still null, which resizeEvent and paintEvent both
    // test for.
    if (own)
        return;
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("talk.call.focus"));
    button_->setAutoRaise(true);
    button_->setFixedSize(talk_call_tile::button, talk_call_tile::button);
    const int glyph = TypeScale::size(TypeScale::Style::footnote);
    button_->setIconSize(QSize(glyph, glyph));
    // Icon and accessible name describe what a click will do, not the present state: an enlarged
    // tile offers the way back to the grid.
    button_->setIcon(QIcon(SymbolTable::pixmap(focused ? u"arrow.down.right.and.arrow.up.left"
                                                       : u"arrow.up.left.and.arrow.down.right",
                                               glyph, Qt::white)));
    button_->setAccessibleName(focused ? L10n::Talk::Call::showGrid() : L10n::Talk::Call::focusPerson(shownName));
    button_->setToolTip(button_->accessibleName());
    // The focus state is captured as it was when the tile was made, and reaches the receiver as
    // wasFocused.
    connect(button_, &QToolButton::clicked, this, [this, focused] { Q_EMIT focusToggled(tile_.id, focused); });
}

// room_ becomes null by itself if the room is destroyed first, so a tile may outlive its room.
TalkCallTile::~TalkCallTile()
{
    // The tile that replaced this one may show the same video already.
    if (room_ && tile_.video)
        room_->detachVideo(*tile_.video, this);
}

void TalkCallTile::showVideoFrame(const QImage& frame)
{
    frame_ = frame;
    // Only schedules a paint, so when several frames arrive before it, just the last one is drawn.
    update();
}

void TalkCallTile::resizeEvent(QResizeEvent*)
{
    // Keeps the button in the top right corner: a tile 200 wide puts it at x = 200 - 44 - 3 = 153.
    if (button_)
        button_->move(width() - talk_call_tile::button - talk_call_tile::buttonInset, talk_call_tile::buttonInset);
}

void TalkCallTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QPainterPath clip;
    clip.addRoundedRect(area, talk_call_tile::radius, talk_call_tile::radius);
    // Without the clip the video, drawn as a plain rectangle, would cover the rounded corners and
    // could not be cropped to them.
    painter.setClipPath(clip);
    painter.fillRect(area, QColor(255, 255, 255, 15));

    if (!frame_.isNull()) {
        // The frame covers the tile and the excess is cut off evenly: 640 by 480 in a 200 by 300
        // tile becomes 400 by 300, drawn from x = -100.
        const QImage scaled = frame_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPointF((width() - scaled.width()) / 2.0, (height() - scaled.height()) / 2.0), scaled);
    } else {
        const QRectF badge(area.center().x() - badge_ / 2.0, area.center().y() - badge_ / 2.0, badge_, badge_);
        TalkBadge::paint(painter, badge, tile_.id, tile_.name, true);
    }

    // The name tag in the bottom-leading corner.
    const QFont font = TypeScale::font(TypeScale::Style::caption2, QFont::DemiBold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The line height of the font also serves as the side of the microphone symbol, so symbol and
    // name share one row.
    const int glyph = metrics.height();
    // A little room over the measured width, so that rounding never elides a name that fits.
    const int textWidth = std::min(metrics.horizontalAdvance(shownName_) + 2,
                                   int(area.width()) - glyph - 4 * talk_call_tile::tagPadding - 2 * talk_call_tile::tagInset);
    // The three paddings lie before the symbol, between symbol and name, and after the name. A
    // glyph of 14 and a text of 60 make a tag 89 wide and 24 high.
    const QRectF tag(talk_call_tile::tagInset,
                     area.height() - talk_call_tile::tagInset - glyph - 2 * talk_call_tile::tagPadding,
                     glyph + textWidth + 3 * talk_call_tile::tagPadding, glyph + 2 * talk_call_tile::tagPadding);
    painter.setPen(Qt::NoPen);
    painter.setBrush(talk_call_tile::shade);
    painter.drawRoundedRect(tag, tag.height() / 2, tag.height() / 2);
    const QRectF mic(tag.left() + talk_call_tile::tagPadding, tag.top() + talk_call_tile::tagPadding, glyph, glyph);
    SymbolTable::paint(painter, mic, tile_.muted ? u"mic.slash" : u"mic", Qt::white);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(mic.right() + talk_call_tile::tagPadding, mic.top(), textWidth, glyph),
                     Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(shownName_, Qt::ElideRight, textWidth));

    // The focus button's backdrop: the button itself only shows a fill under the pointer.
    if (button_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(talk_call_tile::shade);
        // Child widgets are painted after their parent, so this fill ends up beneath the button's
        // icon.
        painter.drawPath(ContinuousRoundedRect::path(QRectF(button_->geometry()), talk_call_tile::buttonRadius));
    }

    // The speaking ring, inside the edge.
    if (tile_.speaking) {
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Theme::success().current(), 2));
        // The 2 pixel pen is centred on its path, so the path moves in by 1 to keep the whole
        // stroke inside the widget, and the radius shrinks by 1 to follow the tile's corner.
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), talk_call_tile::radius - 1, talk_call_tile::radius - 1);
    }
}
