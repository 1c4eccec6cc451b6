/*
 * Draws a shop item as a picture with a price capsule over it and a title of up to two lines
 * below. The constructor's numbers choose among three shapes: a thumbWidth of 0 gives a grid card
 * that stretches with its cell, a positive inset gives a square decor thumbnail, and otherwise the
 * thumbnail has a fixed width and the crop's proportions. setThumbnail only stores a maker, which
 * paintEvent runs when a picture is needed, while setState supplies the selection, price and
 * title. Sizes and painting share thumbRect and titleHeight, so the two agree.
 */
#include "DozudOru/world/interior/ShopCard.h"

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Islands.h"

#include <algorithm>

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace shop_card {

constexpr double radius = 12;
constexpr int gap = 4;
// Decor cards are wider than their thumbnail, for their title, and wider
// still, up to the most, for a long word (Kazakh names of decor run long).
constexpr int decorTitleWidth = 72;
constexpr int decorTitleMostWidth = 104;

QFont titleFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

QFont badgeFont()
{
    return TypeScale::font(TypeScale::Style::caption2, QFont::Bold);
}

}  // namespace shop_card

ShopCard::ShopCard(double cropWidth, double cropHeight, int thumbWidth, int inset, QWidget* parent)
    : PressButton({}, parent), cropWidth_(cropWidth), cropHeight_(cropHeight), thumbWidth_(thumbWidth), inset_(inset)
{
    setCheckable(true);
    // The ring follows the picture, not the whole card with its title. The rectangle is worked out
    // at each call, so it keeps up with resizing.
    setRingShape([this](const QRectF&) { return FocusRingOverlay::Outline{thumbRect(), shop_card::radius}; });
    QSizePolicy policy(thumbWidth_ == 0 ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Only the grid card's height depends on the width it is given.
    policy.setHeightForWidth(thumbWidth_ == 0);
    setSizePolicy(policy);
    PaintedFill::declare(this, Theme::background());
}

// The stamp identifies the picture: a new maker under the stamp already drawn does not replace the
// image.
void ShopCard::setThumbnail(const QString& stamp, Maker maker)
{
    stamp_ = stamp;
    maker_ = std::move(maker);
    update();
}

void ShopCard::setState(bool selected, const WorldShop::Option& option, const QString& title)
{
    selected_ = selected;
    option_ = option;
    title_ = title;
    setChecked(selected);
    setAccessibleName(shownTitle());
    setAccessibleDescription(badge());
    // The title can change a decor card's width, so the layout has to ask for the size again.
    updateGeometry();
    update();
}

QString ShopCard::shownTitle() const
{
    if (option_.kind == WorldShop::Option::Kind::soon)
        return title_ + QStringLiteral(" · ") + L10n::Islands::Editor::soon();
    return title_;
}

// Empty for options that are neither for sale nor coming soon; paintEvent then draws no capsule.
QString ShopCard::badge() const
{
    if (option_.kind == WorldShop::Option::Kind::buy || option_.kind == WorldShop::Option::Kind::soon)
        return L10n::Islands::Shop::price(option_.price);
    return {};
}

// An inset card is square whatever its crop. Otherwise the crop's proportions apply: a crop of 200
// by 100 at width 110 gives 55. cropWidth_ must not be zero.
int ShopCard::thumbHeight(int width) const
{
    if (inset_ > 0)
        return thumbWidth_;
    return int(std::lround(width * cropHeight_ / cropWidth_));
}

// Room for two lines is kept even for a short title, so cards of one kind are equally high.
int ShopCard::titleHeight() const
{
    return QFontMetrics(shop_card::titleFont()).lineSpacing() * 2;
}

// Sized by the longest single word, since the title can wrap between words. With 4 added and the
// limits applied, a word of 60 gives 72, one of 90 gives 94 and one of 120 gives 104.
int ShopCard::decorWidth() const
{
    const QFontMetrics metrics(shop_card::titleFont());
    int widest = 0;
    for (const QString& word : shownTitle().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word) + 4);
    return std::clamp(widest, shop_card::decorTitleWidth, shop_card::decorTitleMostWidth);
}

QSize ShopCard::sizeHint() const
{
    const int width = thumbWidth_ == 0 ? 110 : (inset_ > 0 ? decorWidth() : thumbWidth_);
    return {width, heightForWidth(width)};
}

QSize ShopCard::minimumSizeHint() const
{
    return thumbWidth_ == 0 ? QSize(40, heightForWidth(40)) : sizeHint();
}

int ShopCard::heightForWidth(int width) const
{
    const int thumb = thumbWidth_ == 0 ? thumbHeight(width) : thumbHeight(thumbWidth_);
    return thumb + shop_card::gap + titleHeight();
}

QRectF ShopCard::thumbRect() const
{
    const int thumbW = thumbWidth_ == 0 ? width() : thumbWidth_;
    // Centred across, because a decor card may be wider than its thumbnail.
    return QRectF(double(width() - thumbW) / 2, 0, thumbW, thumbHeight(thumbW));
}

void ShopCard::paintEvent(QPaintEvent*)
{
    // The maker runs when the stamp differs from the last one drawn, or when there is no image yet
    // under an empty stamp. A null image made under a non-empty stamp is not tried again until the
    // stamp changes.
    if (madeStamp_ != stamp_ || (image_.isNull() && maker_ && madeStamp_.isEmpty())) {
        image_ = maker_ ? maker_() : QImage();
        madeStamp_ = stamp_;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the save below, so it outlasts the restore and also fades the border, capsule and
    // title.
    painter.setOpacity(option_.kind == WorldShop::Option::Kind::soon ? 0.5 : 1.0);
    // Reached with the keyboard, the picture draws itself further in, so
    // that the ring round it stands apart from a border of its colour.
    const QRectF place = thumbRect();
    const bool ring = FocusRing::shown(*this);
    const QRectF thumb = ring ? FocusRing::fillRect(place) : place;
    const double radius = ring ? FocusRing::fillRadius(shop_card::radius) : shop_card::radius;

    QPainterPath rounded;
    rounded.addRoundedRect(thumb, radius, radius);
    painter.save();
    painter.setClipPath(rounded);
    painter.fillRect(thumb, Theme::sky().current());
    if (!image_.isNull()) {
        const QRectF area = thumb.adjusted(inset_, inset_, -inset_, -inset_);
        // Scales up as well as down to the largest size that fits inside the inset, keeping the
        // image's proportions.
        QSizeF fitted = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        // Without smoothing, enlarged pixels keep hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image_);
    }
    painter.restore();
    const double line = selected_ ? 3 : 1;
    painter.setPen(QPen((selected_ ? Theme::primary() : Theme::border()).current(), line));
    painter.setBrush(Qt::NoBrush);
    // Moving in by half the pen's width keeps the whole stroke within the thumbnail, at either
    // thickness.
    painter.drawRoundedRect(thumb.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius - line / 2,
                            radius - line / 2);

    const QString price = badge();
    if (!price.isEmpty()) {
        painter.setFont(shop_card::badgeFont());
        const QFontMetrics metrics(painter.font());
        const int pad = inset_ > 0 ? 5 : 6;
        const int outer = inset_ > 0 ? 3 : 4;
        const QSizeF capsule(metrics.horizontalAdvance(price) + 2 * pad, metrics.height() + 4);
        const QRectF box(thumb.right() - outer - capsule.width(), thumb.top() + outer, capsule.width(),
                         capsule.height());
        QColor fill = Theme::text().current();
        fill.setAlphaF(0.85);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(Theme::background().current());
        painter.drawText(box, Qt::AlignCenter, price);
    }

    painter.setFont(shop_card::titleFont());
    painter.setPen(Theme::text().current());
    // Measured from place, not thumb, so the title does not shift when the picture draws in for
    // the ring.
    const QRectF titleBox(0, place.bottom() + shop_card::gap, width(), titleHeight());
    const QFontMetrics metrics(painter.font());
    // If it needs more than two lines, this copy is cut to about two box widths less two average
    // characters, as wrapped lines are seldom full; title_ keeps the whole text.
    QString shown = shownTitle();
    // A word wider than the card breaks inside itself rather than run into
    // the next card's title.
    int wrap = Qt::TextWordWrap;
    if (metrics.boundingRect(titleBox.toRect(), Qt::AlignHCenter | wrap, shown).width() > titleBox.width())
        wrap = Qt::TextWrapAnywhere;
    // Two lines at most: the second ends in an ellipsis when it runs over.
    if (metrics.boundingRect(titleBox.toRect(), Qt::AlignHCenter | wrap, shown).height() > titleBox.height())
        shown = metrics.elidedText(shown, Qt::ElideRight, int(titleBox.width() * 2 - metrics.averageCharWidth() * 2));
    painter.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop | wrap, shown);
}

void ShopCard::resizeEvent(QResizeEvent* event)
{
    // The minimum is changed only when it differs from the height wanted, so the resize it may
    // cause does not set it again at the same width.
    PressButton::resizeEvent(event);
    // A grid cell's card grows to the height its width asks for.
    if (thumbWidth_ == 0 && minimumHeight() != heightForWidth(width()))
        setMinimumHeight(heightForWidth(width()));
}
