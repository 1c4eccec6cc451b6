/*
 * Shows one calendar entry as a clickable card of the week grid's look. The constructor settles
 * the mark and the chrome, prepare() builds the face from them and the current size, and painting
 * only draws that face. Whatever the face has fixed in it, such as size, font or icon colours,
 * therefore needs another prepare() when it changes.
 */
#include "DozudOru/calendar/grids/WeekGridEntryChip.h"

#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/WeekGridGeometry.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>

WeekGridEntryChip::WeekGridEntryChip(const CalendarEntry& entry, const Look& look, bool pixelWorld, QWidget* parent)
    : QAbstractButton(parent), entry_(entry)
{
    // Both functions of the look may be unset: then there is no mark, and the tint is the theme's
    // primary colour.
    mark_ = look.mark ? look.mark(entry) : std::nullopt;
    chrome_.tint = look.tint ? look.tint(entry) : Theme::primary().current();
    chrome_.bar = pixelWorld || mark_.has_value();
    chrome_.done = entry.done;
    chrome_.declined = entry.declinedAsGuest;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(entry.title);
    // Done or not first, then what the mark says.
    QStringList described{CalendarGridRules::statusText(entry.done)};
    if (mark_ && !mark_->text.isEmpty())
        described << mark_->text;
    setAccessibleDescription(described.join(QStringLiteral(", ")));
    setToolTip(entry.title);
    prepare();
}

QSize WeekGridEntryChip::sizeHint() const
{
    // The height is binding through the fixed vertical policy, while the width is only a wish,
    // since the chip expands.
    return QSize(120, int(std::ceil(WeekGridGeometry::minimumCardHeight)));
}

void WeekGridEntryChip::prepare()
{
    WeekGridCardFace::Source source;
    source.size = size();
    source.title = entry_.title;
    source.inset = WeekGridCardFace::horizontalPadding;
    source.maxTitleLines = 1;
    if (mark_) {
        source.mark = mark_->symbol;
        source.markColor = mark_->color;
    }
    source.important = entry_.important;
    source.importantColor = entry_.important ? Theme::accent().current() : QColor();
    source.struckOut = entry_.done;
    // Has to come after the colours are set and before make() renders the icons with them.
    source.withoutColour(entry_.declinedAsGuest);
    face_ = WeekGridCardFace::make(source, devicePixelRatioF());
    update();
}

void WeekGridEntryChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    face_.paintCard(p, QRectF(rect()), chrome_);
    if (hasFocus())
        FocusRing::paint(p, QRectF(rect()), WeekGridCardFace::radius);
}

void WeekGridEntryChip::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    prepare();
}

void WeekGridEntryChip::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // The star's colour and the title's font are held in the face, so a repaint alone would still
    // show the old ones.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        prepare();
}

void WeekGridEntryChip::mousePressEvent(QMouseEvent* event)
{
    pressAt_ = event->position();
    QAbstractButton::mousePressEvent(event);
}

void WeekGridEntryChip::mouseReleaseEvent(QMouseEvent* event)
{
    // A release too far from the press counts as a drag, not a click. With a drag distance of 10,
    // a press at (5, 5) and a release at (12, 9) are 7 + 4 = 11 apart. The base class, which would
    // emit the click, is then skipped, so the pressed state has to be cleared here.
    if ((event->position() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}
