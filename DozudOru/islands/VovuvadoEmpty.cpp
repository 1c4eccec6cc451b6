/*
 * Paints a rounded card and stacks a decorative mascot, a done line, a hint and a chip in it. The
 * mascot widget derives its geometry from one shift: the overhang gives the art's place, the art
 * plus overhang gives the fixed size, and painting puts the marks in the room this leaves. The
 * card's top padding reads the same overhang, so a change of the shift carries through to all of
 * them.
 */
#include "DozudOru/islands/VovuvadoEmpty.h"

#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/MascotSprite.h"
#include "design-system/Appearance.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace vovuvado_empty {

constexpr qreal radius = 18;
constexpr QSize spriteSize(52, 48);
constexpr qreal spriteOpacity = 0.85;
// The sleeping marks sit at the art's top trailing corner, moved this far
// right and up, out over the card's padding.
constexpr QPoint marksShift(14, -8);
const QString marks = QStringLiteral("z z");

QFont marksFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::Bold);
}

} // namespace vovuvado_empty

// The sprite must be set before sizeHint() is asked, as the size depends on whether there is one.
// The marks' colour is read while painting, so a scheme change needs just a repaint.
VovuvadoEmpty::Art::Art(QImage sprite, QWidget* parent) : QWidget(parent), sprite_(std::move(sprite))
{
    setObjectName(QStringLiteral("islands.allDone.mascot"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(this);
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, qOverload<>(&QWidget::update));
    setFixedSize(sizeHint());
}

QMargins VovuvadoEmpty::Art::overhang()
{
    using vovuvado_empty::marksShift;
    // The shift's y is negative for up, while margins count outward, hence the sign: (14, -8)
    // gives 14 left, 8 top, 14 right and 0 bottom.
    return QMargins(marksShift.x(), -marksShift.y(), marksShift.x(), 0);
}

QRect VovuvadoEmpty::Art::artRect() const
{
    // Without the sprite the art is the marks alone.
    const QFontMetrics metrics(vovuvado_empty::marksFont());
    const QSize art = sprite_.isNull()
                          ? QSize(metrics.horizontalAdvance(vovuvado_empty::marks), metrics.height())
                          : vovuvado_empty::spriteSize;
    return QRect(QPoint(overhang().left(), overhang().top()), art);
}

QSize VovuvadoEmpty::Art::sizeHint() const
{
    // With the sprite this is 52 + 14 + 14 = 80 wide and 48 + 8 = 56 high.
    return artRect().marginsAdded(overhang()).size();
}

void VovuvadoEmpty::Art::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect art = artRect();
    if (!sprite_.isNull()) {
        painter.save();
        painter.setOpacity(vovuvado_empty::spriteOpacity);
        // Without smoothing, scaling the sprite to its rectangle keeps the pixels hard-edged. The
        // save and restore around it confine the opacity to the sprite, leaving the marks fully
        // opaque.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(art, sprite_);
        painter.restore();
    }
    const QFont font = vovuvado_empty::marksFont();
    const QFontMetrics metrics(font);
    const QSize text(metrics.horizontalAdvance(vovuvado_empty::marks), metrics.height());
    // QRect::right() is one less than the true edge, hence the + 1. For marks 20 wide over the
    // sprite, x is 66 - 20 + 14 = 60 and y is 8 - 8 = 0, so they end exactly at the frame's edge
    // of 80 and are not clipped.
    const QRect box(QPoint(art.right() + 1 - text.width(), art.top()) + vovuvado_empty::marksShift, text);
    painter.setFont(font);
    painter.setPen(Theme::textMuted().current());
    painter.drawText(box, Qt::AlignCenter, vovuvado_empty::marks);
}

VovuvadoEmpty::VovuvadoEmpty(std::optional<QString> island, std::function<void()> onNew, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("islands.allDone"));
    auto* layout = new QVBoxLayout(this);
    // The art's marks reach up into the padding above it.
    layout->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l) - Art::overhang().top(),
                               int(Theme::Space::l), int(Theme::Space::l));
    layout->setSpacing(int(Theme::Space::s));

    layout->addWidget(new Art(MascotSprite::idle()), 0, Qt::AlignHCenter);

    done_ = new QLabel(doneText(island));
    done_->setWordWrap(true);
    done_->setAlignment(Qt::AlignHCenter);
    ThemedText::apply(done_, TypeScale::Style::headline, Theme::text());
    layout->addWidget(done_);

    auto* hint = new QLabel(L10n::Islands::AllDone::hint());
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    ThemedText::apply(hint, TypeScale::Style::subheadline, Theme::textMuted());
    layout->addWidget(hint);

    layout->addSpacing(int(Theme::Space::xs));
    chip_ = new IslandChip(QStringLiteral("+ ") + L10n::Islands::AllDone::newTask(), true, std::move(onNew));
    chip_->setObjectName(QStringLiteral("islands.allDone.newTask"));
    layout->addWidget(chip_, 0, Qt::AlignHCenter);
}

QString VovuvadoEmpty::doneText(const std::optional<QString>& island)
{
    return island ? L10n::Islands::AllDone::doneIsland(*island) : L10n::Islands::AllDone::doneAll();
}

void VovuvadoEmpty::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke 1 wide is centred on its path, so the half-point inset keeps it whole within the
    // widget: at a width of 200 the path runs from 0.5 to 199.5 and the line covers 0 to 200. The
    // fill goes first so that it cannot cover the border's inner half.
    const QPainterPath shape =
        ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), vovuvado_empty::radius);
    painter.fillPath(shape, Theme::surface().current());
    painter.strokePath(shape, QPen(Theme::border().current(), 1));
}
