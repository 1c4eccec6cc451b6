/*
 * Paints a habit's symbol centred on a rounded square and, once a stage is set, a small sprout
 * that overhangs the lower right corner. The setters store what they are given and ask for a
 * repaint; painting then reads that state with the theme's current colours. The size is fixed in
 * the constructor with room for the badge, so setting or clearing the stage does not move the
 * layout around the tile.
 */
#include "DozudOru/habits/HabitIconTile.h"

#include "DozudOru/habits/SproutView.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace habit_icon_tile {

constexpr int badge = 18;
constexpr int badgeOut = 5;

}  // namespace habit_icon_tile

HabitIconTile::HabitIconTile(int side, QWidget* parent) : QWidget(parent), side_(side)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    PaintedFill::declare(this, Theme::surface2());
}

QSize HabitIconTile::sizeHint() const
{
    // The badge sticks out below and to the right.
    return {side_ + habit_icon_tile::badgeOut, side_ + habit_icon_tile::badgeOut};
}

void HabitIconTile::setSymbol(const QString& symbol, bool muted)
{
    symbol_ = symbol;
    muted_ = muted;
    update();
}

void HabitIconTile::setStage(std::optional<HabitMath::Stage> stage)
{
    stage_ = stage;
    update();
}

void HabitIconTile::paintEvent(QPaintEvent*)
{
    using namespace habit_icon_tile;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, side_, side_), Theme::Radius::control, Theme::Radius::control);
    painter.fillPath(tile, Theme::surface2().current());
    const qreal glyph = side_ * 0.45;
    SymbolTable::paint(painter, QRectF((side_ - glyph) / 2, (side_ - glyph) / 2, glyph, glyph), symbol_,
                       (muted_ ? Theme::textMuted() : Theme::text()).current());
    if (!stage_)
        return;
    // With a side of 40 the widget is 45 wide and the badge spans 27 to 45 on both axes: 13 of its
    // 18 pixels lie over the tile and 5 beyond it.
    const QRectF square(side_ + badgeOut - badge, side_ + badgeOut - badge, badge, badge);
    QPainterPath back;
    back.addRoundedRect(square, 5, 5);
    painter.fillPath(back, Theme::surface().current());
    SproutView::paint(painter, square, *stage_);
}
