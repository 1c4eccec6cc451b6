/*
 * Draws the sea and keeps a set of marker buttons and a boat label at spots computed by
 * BoatTripSheet::spot. Spots and the boat's position are held in unit-square coordinates and
 * turned into pixels through square(), so a resize only has to place everything again. The
 * constructor creates the children but leaves them unplaced, and the first resize event puts them
 * where they belong. A tap goes out through the callback with the island's index; the map doesn't
 * move the boat by itself, but waits for the owner to call setSailing and moveBoat.
 */
#include "DozudOru/islands/BoatMap.h"

#include "DozudOru/islands/BoatTripSheet.h"
#include "DozudOru/islands/IslandsKit.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "DozudOru/islands/KitAnimation.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QVariantAnimation>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace boat_map {

constexpr qreal radius = 20;
constexpr QSizeF capsule{44, 26};
constexpr int nameMaxWidth = 116;
constexpr int spacing = 4;
// The boat stands this far above its island's spot.
constexpr qreal boatLift = 34;
// Shorter than the 1100 ms the sheet waits in BoatTripSheet::sail, so the boat rests at its goal
// for about 100 ms before the sheet closes. Lengthen both together, or the sheet goes away in
// mid-voyage.
constexpr std::chrono::milliseconds voyage{1000};

QFont nameFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

// The name plate's width: the name and 6 points at each side, two points of
// slack so that rounding never elides a name that fits, at most 116 points.
int plateWidth(const QString& name)
{
    // A name 60.3 wide gives 61 + 14 = 75. One 120 wide would give 134, is held at 116 and gets
    // elided when painted.
    return qMin(nameMaxWidth, qCeil(QFontMetricsF(nameFont()).horizontalAdvance(name)) + 14);
}

// One island on the map: its tinted capsule over its name plate.
class Marker : public QPushButton {
public:
    Marker(const Space& space, bool here, QWidget* parent) : QPushButton(parent), tint_(IslandsKit::islandTint(space))
    {
        name_ = space.name;
        // The suffix becomes part of the name itself, so it counts in the plate's width, is elided
        // with it and is read out by a screen reader.
        if (here)
            name_ += QStringLiteral(" \u00B7 ") + L10n::Islands::Boat::here();
        setAccessibleName(name_);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        resize(sizeHint());
    }

    // The width is that of the wider part and the height stacks capsule, gap and plate: with a
    // font height of 16 that is 26 + 4 + 16 + 4 = 50. paintEvent repeats the same sums, so a
    // change to one needs the other, or the plate is cut off.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(nameFont());
        const int plate = plateWidth(name_);
        return QSize(qMax(int(capsule.width()), plate), int(capsule.height()) + spacing + metrics.height() + 4);
    }

    // Where the capsule's centre lies inside the marker.
    QPointF capsuleCentre() const { return QPointF(width() / 2.0, capsule.height() / 2); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(QPointF((width() - capsule.width()) / 2, 0), capsule);
        painter.setBrush(tint_);
        QColor edge = Theme::text().current();
        edge.setAlphaF(0.35f);
        painter.setPen(QPen(edge, 2));
        // Reached with the keyboard, the capsule draws itself further in,
        // inside the ring round it.
        const bool ring = FocusRing::shown(*this);
        // The inset of 1 on each side makes room for half of the 2-wide pen. Without the ring a 44
        // by 26 capsule is traced as 42 by 24, and its outline then fills the 44 by 26 exactly.
        const QRectF inside = ring ? FocusRing::fillRect(shape).adjusted(1, 1, -1, -1) : shape.adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(inside, inside.height() / 2, inside.height() / 2);
        if (ring)
            FocusRing::paint(painter, shape, shape.height() / 2);

        const QFontMetrics metrics(nameFont());
        const int plateWidth = boat_map::plateWidth(name_);
        const QRectF plate((width() - plateWidth) / 2.0, capsule.height() + spacing, plateWidth, metrics.height() + 4);
        painter.setPen(Qt::NoPen);
        painter.fillPath(ContinuousRoundedRect::path(plate, 6), Theme::surface().current());
        painter.setFont(nameFont());
        painter.setPen(Theme::text().current());
        painter.drawText(plate.adjusted(6, 0, -6, 0), Qt::AlignCenter,
                         metrics.elidedText(name_, Qt::ElideRight, plateWidth - 10));
    }

private:
    QString name_;
    QColor tint_;
};

} // namespace boat_map

BoatMap::BoatMap(QList<Space> spaces, int current, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), spaces_(std::move(spaces)), current_(current), voyage_(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (int i = 0; i < spaces_.size(); ++i) {
        auto* marker = new boat_map::Marker(spaces_[i], i == current_, this);
        marker->setObjectName(QStringLiteral("boat.island.") + QString::number(i));
        // The island the user is on can't be a destination, so its marker starts out disabled.
        marker->setEnabled(i != current_);
        connect(marker, &QPushButton::clicked, this, [onTap, i] {
            if (onTap)
                onTap(i);
        });
        markers_.append(marker);
    }
    // The boat starts at the current island without a voyage. The value has to be there before the
    // first resize event, which reads it in placeBoat.
    boat_ = BoatTripSheet::spot(current_, current_, int(spaces_.size()));
    voyage_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(voyage_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        boat_ = value.toPointF();
        placeBoat();
    });
    // Over the markers, so that it is never hidden behind a name.
    boatGlyph_ = new QLabel(QStringLiteral("\u26F5"), this);
    boatGlyph_->setFont(TypeScale::font(TypeScale::Style::title));
    boatGlyph_->setAlignment(Qt::AlignCenter);
    // The boat hovers close to its island's capsule, so clicks have to pass through it to a marker
    // below.
    boatGlyph_->setAttribute(Qt::WA_TransparentForMouseEvents);
    boatGlyph_->setAccessibleName(QString());
    boatGlyph_->resize(boatGlyph_->sizeHint());
    boatGlyph_->raise();
}

// The boat's lift is in pixels and doesn't grow with the map. On a 360-wide square a boat at (0.2,
// 0.5) has its centre at x = 72 and y = 180 - 34 = 146.
void BoatMap::placeBoat()
{
    const QRectF map = square();
    const QPointF boat(map.left() + boat_.x() * map.width(), map.top() + boat_.y() * map.height() - boat_map::boatLift);
    boatGlyph_->move((boat - QPointF(boatGlyph_->width() / 2.0, boatGlyph_->height() / 2.0)).toPoint());
}

// Passing false enables the markers again except that of current_, which stays the island given to
// the constructor even after the boat has moved.
void BoatMap::setSailing(bool sailing)
{
    for (int i = 0; i < markers_.size(); ++i)
        markers_[i]->setEnabled(!sailing && i != current_);
}

void BoatMap::moveBoat(int index, bool animated)
{
    // The spot is reckoned from current_, not from the boat's latest island, so the ellipse keeps
    // its arrangement and the boat lands where placeMarkers put the marker.
    const QPointF target = BoatTripSheet::spot(index, current_, int(spaces_.size()));
    if (!startKitAnimation(voyage_, boat_, target, boat_map::voyage, animated)) {
        boat_ = target;
        placeBoat();
    }
}

// The largest square that fits, centred across and aligned to the top. A widget of 400 by 300
// gives a side of 300 starting at x = 50; spare height stays empty below.
QRectF BoatMap::square() const
{
    const qreal side = qMin(width(), height());
    return QRectF((width() - side) / 2, 0, side, side);
}

void BoatMap::placeMarkers()
{
    const QRectF map = square();
    for (int i = 0; i < markers_.size(); ++i) {
        // The cast holds because the constructor appends nothing but Marker objects to the list.
        auto* marker = static_cast<boat_map::Marker*>(markers_[i]);
        const QPointF spot = BoatTripSheet::spot(i, current_, int(markers_.size()));
        const QPointF centre(map.left() + spot.x() * map.width(), map.top() + spot.y() * map.height());
        // The marker's whole stack is centred on the spot.
        marker->resize(marker->sizeHint());
        // With a marker 50 high the capsule's centre comes out 12 above the spot and its top edge
        // 25 above, so the boat's centre, 34 above, clears the capsule by 9.
        marker->move((centre - QPointF(marker->width() / 2.0, marker->height() / 2.0)).toPoint());
    }
}

// Both steps read the new size through square(). A resize during a voyage is harmless to its
// course, as the animation runs in unit coordinates and is merely drawn at another scale.
void BoatMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMarkers();
    placeBoat();
}

void BoatMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF map = square();
    const QPainterPath shape = ContinuousRoundedRect::path(map.adjusted(0.5, 0.5, -0.5, -0.5), boat_map::radius);
    // The clip keeps the sea and the streaks inside the rounded corners. It must be lifted again
    // before the border is stroked, since it would cut off the outer half of the line.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(map, Theme::sky().current());
    QColor streak = Theme::surface().current();
    streak.setAlphaF(0.35f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(streak);
    // Even streaks are centred at 30% of the width and odd ones at 70%, going down from 8% of the
    // height for k = 0 to 8 + 7 * 12 = 92% for k = 7.
    for (int k = 0; k < 8; ++k) {
        const qreal x = map.left() + map.width() * (k % 2 == 0 ? 0.3 : 0.7);
        const qreal y = map.top() + map.height() * (0.08 + 0.12 * k);
        const qreal w = map.width() * 0.22;
        painter.drawRoundedRect(QRectF(x - w / 2, y - 1, w, 2), 1, 1);
    }
    painter.restore();
    painter.strokePath(shape, QPen(Theme::border().current(), 1));
}
