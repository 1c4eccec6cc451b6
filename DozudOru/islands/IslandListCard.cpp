/*
 * Shows one island as a card: a moving picture with its texts on top, all of it one press button,
 * and a menu button above that. The constructor builds the parts once from inputs_, and
 * resizeEvent places them by hand, as the card has no layout of its own. Each new frame of the
 * picture calls declareBackdrop, which keeps the colour declared behind the texts in step with the
 * picture. The helpers in the namespace draw the fade, the portraits and the capsules.
 */
#include "DozudOru/islands/IslandListCard.h"

#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/IslandThumbView.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/CachedPicture.h"
#include "design-system/ui/ElidedLabel.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace island_list_card {

constexpr qreal radius = 18;
constexpr int avatarSize = 24;
constexpr int avatarOverlap = 6;
// Added to the top row's right margin, so that its capsules end before the menu button that
// resizeEvent puts in the corner.
constexpr int moreClearance = 46;

DynamicColor black(double opacity)
{
    // Both colours are the same, so the black stays black whichever of the two is in force.
    return DynamicColor(QStringLiteral("#000000"), QStringLiteral("#000000"), opacity);
}

// A text over the moving picture: drawn again with each frame that moves
// under it, so it keeps its drawn text as a picture. Cut with an ellipsis
// where it has less room than it needs, its tooltip then the whole text.
QLabel* whiteLabel(const QString& text, const QFont& font, const QString& name, QWidget* parent)
{
    auto* label = new ElidedLabel(text, parent);
    label->setKeepsPicture(true);
    label->setObjectName(name);
    ThemedText::apply(label, font, DynamicColor(QStringLiteral("#ffffff"), QStringLiteral("#ffffff")));
    return label;
}

// The fade from clear to black at 65 % under the card's texts, kept as a
// picture: each frame of the picture under it repaints it.
class Fade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor dark = QColor::fromRgbF(0, 0, 0, 0.65f);
        const QPixmap& fade = picture_.picture(size(), devicePixelRatioF(), dark, [this, dark](QPainter& painter) {
            QLinearGradient gradient(0, 0, 0, height());
            // Qt::transparent is black with no alpha, so only the opacity changes down the
            // gradient: about 0.325 halfway.
            gradient.setColorAt(0, Qt::transparent);
            gradient.setColorAt(1, dark);
            painter.fillRect(rect(), gradient);
        });
        QPainter(this).drawPixmap(0, 0, fade);
    }

private:
    CachedPicture picture_;
};

// One member's portrait: the avatar in a circle with a thin ring, named
// for screen readers by the member's alias, else their name.
class Portrait : public QWidget {
public:
    Portrait(const FamilyCircleMember& member, QWidget* parent) : QWidget(parent), avatar_(member.avatar)
    {
        setObjectName(QStringLiteral("islands.card.member"));
        setFixedSize(avatarSize, avatarSize);
        setAccessibleName(member.alias.value_or(member.name.value_or(QString())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc(rect());
        QPainterPath circle;
        circle.addEllipse(disc);
        painter.fillPath(circle, Theme::surface().current());
        // Without a sheet the portrait is still a plain disc with its ring. A member without an
        // avatar is drawn with default traits.
        if (const PixelCharacter* sheet = PixelCharacter::bundled()) {
            const QImage portrait = sheet->image(avatar_.value_or(AvatarTraits{}), 0, false, true);
            // The clip holds for the image alone; restoring lifts it before the ring is drawn,
            // whose outer edge would otherwise be cut by the circle.
            painter.save();
            painter.setClipPath(circle);
            // Scaling without smoothing keeps the hard edges of the pixel art.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(disc, portrait);
            painter.restore();
        }
        painter.setPen(QPen(Theme::background().current(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Half the pen's width as inset keeps the whole 1.5-point ring within the widget.
        painter.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    }

private:
    std::optional<AvatarTraits> avatar_;
};

// Up to three portraits overlapping by six points, each its own element
// for screen readers, then "+N". Laid out by hand: a box layout cannot
// overlap its widgets.
class Members : public QWidget {
public:
    Members(const QList<FamilyCircleMember>& members, const QString& more, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("islands.card.members"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        int x = 0;
        // Each portrait lies over the one before it.
        for (const FamilyCircleMember& member : members.first(std::min<qsizetype>(members.size(), 3))) {
            (new Portrait(member, this))->move(x, 0);
            width_ = x + avatarSize;
            x += avatarSize - avatarOverlap;
        }
        if (!more.isEmpty()) {
            QLabel* count = whiteLabel(more, TypeScale::font(TypeScale::Style::caption2, QFont::Bold),
                                       QStringLiteral("islands.card.moreMembers"), this);
            // The gap is added only after a portrait; without any, the text starts at the left
            // edge.
            const int left = width_ == 0 ? 0 : width_ + int(Theme::Space::s);
            const QSize size = count->sizeHint();
            count->setGeometry(left, (avatarSize - size.height()) / 2, size.width(), size.height());
            width_ = left + size.width();
        }
    }
    // Fixed once the constructor has placed the children; a change of members needs a new widget.
    QSize sizeHint() const override { return {width_, avatarSize}; }

private:
    int width_ = 0;
};

// A white caption on a dark capsule.
QWidget* capsule(QWidget* content, double opacity, int left, int right, int vertical, const QString& name, QWidget* parent)
{
    auto* plate = new RoundedFill(black(opacity), 0, parent);
    plate->setObjectName(name);
    auto* row = new QHBoxLayout(plate);
    row->setContentsMargins(left, vertical, right, vertical);
    row->setSpacing(int(Theme::Space::xs) + 2);
    // The content may have been built under another parent or none, such as the badge's label or
    // the circle's chip; from here on the plate owns it.
    content->setParent(plate);
    row->addWidget(content);
    plate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return plate;
}

}  // namespace island_list_card

IslandListCard::IslandListCard(Inputs inputs, std::function<void(const Space&)> onOpen, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    // inputs has been moved from by now, so the body reads the member inputs_ throughout.
    setObjectName(QStringLiteral("islands.card.") + inputs_.space.id);
    setFixedHeight(cardHeight);
    setMinimumWidth(200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    content_ = new QWidget;
    // Made before the bottom and top blocks, because siblings stack in the order they are made and
    // the picture must lie beneath the texts.
    thumb_ = new IslandThumbView(inputs_.space, true, content_);
    connect(thumb_, &IslandThumbView::frameShown, this, &IslandListCard::declareBackdrop);
    bottom_ = buildBottom(content_);
    top_ = buildTop(content_);

    // The space is read from inputs_ at the time of the press, so the callback gets the card's own
    // copy and the caller need not keep one alive.
    button_ = pressButton([this, onOpen = std::move(onOpen)] { onOpen(inputs_.space); }, content_, this);
    button_->setObjectName(QStringLiteral("islands.card.open"));
    const QString title = IslandsListRules::title(inputs_.space, inputs_.card);
    button_->setAccessibleName(title);
    button_->setAccessibleDescription(IslandsListRules::countLine(inputs_.card));
    const IslandMenu menu(inputs_.space, inputs_.circles, inputs_.me, inputs_.menu);
    // The same entries serve the button's context menu and the menu button below, so both offer
    // the same actions.
    ActionMenu::setContextActions(button_, menu.entries());
    // Outside the press button, so that it takes its own clicks.
    more_ = menu.moreButton(this);
    more_->setObjectName(QStringLiteral("islands.card.more"));
    // Declares a colour before any frame has arrived: while the image is null, the theme's second
    // surface stands in.
    declareBackdrop();
}

void IslandListCard::setPreferences(AppPreferences* preferences)
{
    thumb_->setPreferences(preferences);
}

QWidget* IslandListCard::buildBottom(QWidget* parent)
{
    using island_list_card::whiteLabel;
    auto* block = new island_list_card::Fade(parent);
    // Mouse events pass through the block and its children, so a click on a text presses the
    // card's button. The top block does the same.
    block->setAttribute(Qt::WA_TransparentForMouseEvents);
    PaintedFill::declare(block, island_list_card::black(0.65));
    auto* row = new QHBoxLayout(block);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel* title = whiteLabel(IslandsListRules::title(inputs_.space, inputs_.card),
                               TypeScale::font(TypeScale::Style::headline), QStringLiteral("islands.card.title"), block);
    // The ignored width lets a long title shrink to the room it gets and be elided there, instead
    // of widening the block. The count line below follows the same rule.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->addWidget(title);
    QLabel* count = whiteLabel(IslandsListRules::countLine(inputs_.card), TypeScale::font(TypeScale::Style::caption),
                               QStringLiteral("islands.card.count"), block);
    const QColor ink = IslandsListRules::countColor(inputs_.card);
    const QString inkName = ink.name(QColor::HexRgb);
    // Replaces the white that whiteLabel applied. The name in HexRgb form carries no alpha, so the
    // alpha is passed beside it.
    ThemedText::apply(count, TypeScale::font(TypeScale::Style::caption), DynamicColor(inkName, inkName, ink.alphaF()));
    count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->addWidget(count);
    const QString badge = IslandsListRules::goalBadge(inputs_.space, inputs_.badge);
    if (!badge.isEmpty()) {
        text->addSpacing(2);
        QLabel* label = whiteLabel(badge, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold), QString(), block);
        // Aligned left so that the capsule keeps its own width rather than being placed across the
        // whole column.
        text->addWidget(island_list_card::capsule(label, 0.6, int(Theme::Space::s), int(Theme::Space::s), 2,
                                                  QStringLiteral("islands.card.badge"), block),
                        0, Qt::AlignLeft);
    }
    // The stretch gives the texts all the width that the members, fixed in size, leave over.
    row->addLayout(text, 1);
    // With no active members nothing is added, not even the text for further ones.
    if (!inputs_.card.activeMembers.isEmpty())
        row->addWidget(new island_list_card::Members(inputs_.card.activeMembers, IslandsListRules::moreMembers(inputs_.card),
                                                     block),
                       0, Qt::AlignBottom);
    return block;
}

// The circle's own look in a small round picture; the drawn symbol where
// there is no service to fetch it from.
QWidget* IslandListCard::circleLook(const FamilyCircle& circle, QWidget* parent) const
{
    // Shared by the symbol and the look, so the capsule around them gets the same height either
    // way.
    constexpr int side = 20;
    if (!inputs_.client) {
        auto* symbol = new QLabel(parent);
        symbol->setPixmap(SymbolTable::icon(u"person.2", DynamicColor(QStringLiteral("#ffffff"), QStringLiteral("#ffffff")))
                              .pixmap(side, side));
        return symbol;
    }
    auto* look = new LookImageView(inputs_.client, LookOwner::circle(circle.id), circle.look, std::nullopt, LookSlot::thumb,
                                   parent);
    look->setObjectName(QStringLiteral("islands.card.circle.look"));
    look->setFixedSize(side, side);
    // Half the side as corner radius, here 10, makes the square a circle.
    look->setCorner(side / 2.0);
    return look;
}

QWidget* IslandListCard::buildTop(QWidget* parent)
{
    using island_list_card::whiteLabel;
    auto* block = new QWidget(parent);
    block->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(block);
    const int pad = 10;
    // The right margin comes to 10 + 46 = 56. The menu button ends 10 from the edge, so one up to
    // 46 wide stays clear of the capsules.
    row->setContentsMargins(pad, pad, pad + island_list_card::moreClearance, pad);
    row->setSpacing(int(Theme::Space::xs) + 2);
    const QFont font = TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
    // The circle and the private mark are independent: a card may show both, the circle first, or
    // neither, and then the row is only as high as its margins.
    if (inputs_.card.circle) {
        auto* chip = new QWidget;
        auto* inner = new QHBoxLayout(chip);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(int(Theme::Space::xs) + 2);
        inner->addWidget(circleLook(*inputs_.card.circle, chip));
        auto* name = whiteLabel(inputs_.card.circle->name, font, QString(), chip);
        inner->addWidget(name);
        row->addWidget(island_list_card::capsule(chip, 0.5, int(Theme::Space::xs), 9, int(Theme::Space::xs),
                                                 QStringLiteral("islands.card.circle"), block));
    }
    if (inputs_.space.encMode == QLatin1String("private")) {
        auto* mark = new QWidget;
        auto* inner = new QHBoxLayout(mark);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(int(Theme::Space::xs));
        auto* lock = new QLabel(mark);
        lock->setPixmap(SymbolTable::icon(u"lock.fill", DynamicColor(QStringLiteral("#ffffff"), QStringLiteral("#ffffff")))
                            .pixmap(12, 12));
        inner->addWidget(lock);
        inner->addWidget(whiteLabel(L10n::Islands::private_(), font, QString(), mark));
        row->addWidget(island_list_card::capsule(mark, 0.5, int(Theme::Space::s), int(Theme::Space::s), 5,
                                                 QStringLiteral("islands.card.private"), block));
    }
    // Takes up the spare width, which keeps the capsules together at the left.
    row->addStretch(1);
    return block;
}

// The texts over the picture are checked against the picture's lower edge,
// the part the fade darkens; a frame that left that part alone keeps it.
void IslandListCard::declareBackdrop()
{
    const QImage& image = thumb_->image();
    // The lowest third: an image 90 high is read from row 60 to row 89. This is counted in the
    // image's own pixels, not the card's, as is the changed area it is compared with.
    const int lowerEdge = image.height() * 2 / 3;
    if (!image.isNull() && !thumb_->lastChange().intersects(QRect(0, lowerEdge, image.width(), image.height() - lowerEdge)))
        return;
    QColor behind = Theme::surface2().current();
    if (!image.isNull()) {
        // The strip's mean colour, read in place: the picture's frames come
        // in this format, so nothing is copied (and the sky leaves no pixel
        // clear, so the colours are as premultiplied).
        const QImage frame = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A channel adds up to 255 per pixel, so a 32-bit sum could overflow past some 8.4 million
        // pixels.
        qint64 red = 0, green = 0, blue = 0;
        for (int y = lowerEdge; y < frame.height(); ++y) {
            // Fetched anew for each row, since rows are found by the image's own stride;
            // constScanLine also avoids detaching the shared pixels.
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                red += qRed(line[x]);
                green += qGreen(line[x]);
                blue += qBlue(line[x]);
            }
        }
        // Never below 1, so the divisions that follow cannot divide by zero.
        const qint64 count = std::max<qint64>(1, qint64(frame.width()) * (frame.height() - lowerEdge));
        behind = QColor(int(red / count), int(green / count), int(blue / count));
    }
    const QString name = behind.name(QColor::HexRgb);
    // Many frames leave the mean as it was; comparing names spares a new declaration for each of
    // them.
    if (name == backdrop_)
        return;
    backdrop_ = name;
    PaintedFill::declare(content_, DynamicColor(name, name));
}

void IslandListCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    button_->setGeometry(rect());
    // Set before the picture, which takes its size from the content's rectangle. The content fills
    // the button, so both share the card's coordinates.
    content_->setGeometry(rect());
    thumb_->setGeometry(content_->rect());
    const int bottomHeight = bottom_->sizeHint().height();
    // Anchored to the lower edge at its hinted height: a block 70 high in a card 160 high starts
    // at 90.
    bottom_->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    top_->setGeometry(0, 0, width(), top_->sizeHint().height());
    const QSize more = more_->size();
    // Keeps the button's own size, 10 from the top and right: one 36 wide in a card 300 wide
    // starts at 254.
    more_->setGeometry(width() - 10 - more.width(), 10, more.width(), more.height());
    QPainterPath path = ContinuousRoundedRect::path(QRectF(rect()), island_list_card::radius);
    // The mask cuts the children too, so the picture cannot show past the corners, and a click
    // there misses the card. It does not scale with the widget, so each resize builds it again.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
