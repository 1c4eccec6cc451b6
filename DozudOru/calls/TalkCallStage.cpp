/*
 * Shows the call's tiles by remaking the tile widgets when the tiles, the room or the focused
 * person change, then positioning them. setTiles and setFocusedPerson store their input and call
 * rebuild, which picks the layout and sorts the new widgets into large ones on the stage and small
 * ones in the scrolling strip. place only sets geometry, so a resize runs it alone. It indexes the
 * large list according to the layout, so rebuild must have filled that list to match before place
 * runs.
 */
#include "DozudOru/calls/TalkCallStage.h"

#include "DozudOru/calls/TalkCallTile.h"
#include "DozudOru/root/layout/SidewaysWheel.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QScrollArea>

namespace talk_call_stage {
constexpr int gap = 8;
constexpr int largeBadge = 72;
constexpr int smallBadge = 38;
constexpr QSize preview{88, 110};
constexpr QSize thumbnail{110, 80};
// The thumbnail's height plus one pixel above and one below; place() gives the strip the same 82,
// so the focused layout has nothing to scroll vertically.
constexpr int stripHeight = 82;
}  // namespace talk_call_stage

using TalkCallScreenRules::StageLayout;

TalkCallStage::TalkCallStage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("talk.call.stage"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("talk.call.stage.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // place() sizes the strip to its content by hand, and the scroll range follows from that size.
    scroll_->setWidgetResizable(false);
    // The focused layout's strip scrolls sideways only, and a mouse's wheel
    // turns only up and down: without this the wheel would go to the hidden
    // vertical bar and the strip would not move. The grid scrolls up and
    // down as any list.
    SidewaysWheel::install(scroll_);
    // The strip of tiles lies on the stage itself: nothing of the scroll area
    // is filled. Set after setWidget, which turns the filling of its widget on.
    scroll_->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    strip_ = new QWidget;
    strip_->setObjectName(QStringLiteral("talk.call.stage.strip"));
    scroll_->setWidget(strip_);
    strip_->setAutoFillBackground(false);
    scroll_->hide();
}

void TalkCallStage::setTiles(const QList<TalkCalls::Tile>& tiles, RoomClient* room)
{
    // Unchanged input must stop here: a rebuild replaces the widgets, and with them the video
    // frames they hold.
    if (tiles == tiles_ && room == room_)
        return;
    tiles_ = tiles;
    room_ = room;
    rebuild();
}

void TalkCallStage::setFocusedPerson(const std::optional<QString>& person)
{
    if (person == focusedPerson_)
        return;
    focusedPerson_ = person;
    rebuild();
}

TalkCallTile* TalkCallStage::tile(int index, int badge, bool focused, QWidget* parent)
{
    const TalkCalls::Tile& shown = tiles_.at(index);
    // The user's own tile is known by its position at the front of the list, so the caller's order
    // matters.
    const QString ownId = tiles_.first().id;
    const bool own = shown.id == ownId;
    auto* made = new TalkCallTile(shown, own ? L10n::Talk::you() : shown.name, badge, own, focused, room_, parent);
    connect(made, &TalkCallTile::focusToggled, this, &TalkCallStage::focusToggled);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    made->show();
    return made;
}

void TalkCallStage::rebuild()
{
    // Later: the click that asked for this may come from one of them.
    for (TalkCallTile* old : large_ + stripTiles_) {
        // Deletion waits for the event loop, so the old tiles are hidden now or they would still
        // be seen among the new ones.
        old->hide();
        old->deleteLater();
    }
    large_.clear();
    stripTiles_.clear();
    const std::optional<int> focused = TalkCallScreenRules::focusedIndex(tiles_, focusedPerson_);
    shown_ = TalkCallScreenRules::layout(int(tiles_.size()), focused.has_value());
    using namespace talk_call_stage;
    switch (shown_) {
    case StageLayout::empty:
        break;
    case StageLayout::single:
        large_.append(tile(0, largeBadge, false, this));
        break;
    case StageLayout::oneToOne:
        // The other person goes in first: place() gives entry 0 the full area and entry 1 the
        // corner preview.
        large_.append(tile(1, largeBadge, false, this));
        large_.append(tile(0, smallBadge, false, this));
        break;
    case StageLayout::focused:
        large_.append(tile(*focused, largeBadge, true, this));
        // The strip keeps the list's order and leaves out the enlarged tile: with four tiles and
        // index 2 focused it holds 0, 1 and 3.
        for (int index = 0; index < tiles_.size(); ++index) {
            if (index != *focused)
                stripTiles_.append(tile(index, smallBadge, false, strip_));
        }
        break;
    case StageLayout::grid:
        for (int index = 0; index < tiles_.size(); ++index)
            stripTiles_.append(tile(index, smallBadge, false, strip_));
        break;
    }
    scroll_->setVisible(shown_ == StageLayout::focused || shown_ == StageLayout::grid);
    place();
}

void TalkCallStage::resizeEvent(QResizeEvent*)
{
    place();
}

void TalkCallStage::place()
{
    using namespace talk_call_stage;
    const QRect area = rect();
    switch (shown_) {
    case StageLayout::empty:
        return;
    case StageLayout::single:
        large_.at(0)->setGeometry(area);
        return;
    case StageLayout::oneToOne: {
        large_.at(0)->setGeometry(area);
        const QPoint corner = area.bottomRight() - QPoint(gap, gap);
        // QRect's bottomRight lies on the last pixel, hence the - 1. On a 400 by 300 stage the
        // corner is (391, 291) and the preview starts at (304, 182), which leaves 8 free pixels to
        // the right and below.
        large_.at(1)->setGeometry(QRect(corner - QPoint(preview.width() - 1, preview.height() - 1), preview));
        large_.at(1)->raise();
        return;
    }
    case StageLayout::focused: {
        // A stage lower than the strip and gap together, 90 pixels, gives the large tile height 0
        // instead of a negative one.
        large_.at(0)->setGeometry(0, 0, area.width(), std::max(0, area.height() - stripHeight - gap));
        scroll_->setGeometry(0, area.height() - stripHeight, area.width(), stripHeight);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        int x = 0;
        for (TalkCallTile* thumb : stripTiles_) {
            thumb->setGeometry(QRect(QPoint(x, 1), thumbnail));
            x += thumbnail.width() + gap;
        }
        // The loop adds a gap after the last thumbnail too, which is taken off here: three make
        // 354 - 8 = 346. With no thumbnails the width is held at 0.
        strip_->resize(std::max(0, x - gap), thumbnail.height() + 2);
        return;
    }
    case StageLayout::grid: {
        scroll_->setGeometry(area);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        const int columns = TalkCallScreenRules::gridColumns(area.width());
        const int rows = TalkCallScreenRules::gridRows(int(stripTiles_.size()), columns);
        const int height = int(TalkCallScreenRules::gridTileHeight(area.height(), rows));
        // Whole pixels only: 800 wide with 3 columns gives 784 / 3 = 261, and the one pixel left
        // over stays empty at the right.
        const int width = (area.width() - (columns - 1) * gap) / columns;
        for (int index = 0; index < stripTiles_.size(); ++index) {
            const int row = index / columns;
            const int column = index % columns;
            stripTiles_.at(index)->setGeometry(column * (width + gap), row * (height + gap), width, height);
        }
        // Division rounded up, so a partly filled last line counts: 7 tiles in 3 columns give 9 /
        // 3 = 3 lines.
        const int lines = int((stripTiles_.size() + columns - 1) / columns);
        strip_->resize(area.width(), std::max(0, lines * (height + gap) - gap));
        return;
    }
    }
}
