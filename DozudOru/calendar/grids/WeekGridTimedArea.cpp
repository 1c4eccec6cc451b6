/*
 * Paints the timed part of a week grid on one widget and turns presses on it into signals, while
 * child widgets laid over the painting serve the keyboard and assistive technologies. New input,
 * looks and sizes pass through relayout(), which gets the cards from WeekGridLayout, prepares a
 * face and a tint at the same index as each card, then places handles and spots. paintEvent()
 * draws from those lists, and the mouse handlers search the same cards backwards, so the one
 * painted last answers first. mousePressEvent() decides once what a press is about; press_,
 * pressed_ and pressedEdge_ then steer the moves and the release.
 */
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"

#include "l10n/engine/Formatter.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarBookingAvatar.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/WeekGridDraftHandle.h"
#include "DozudOru/calendar/grids/WeekGridSpot.h"
#include "ZazorWorld/character/NowVovuvado.h"
#include "DozudOru/calendar/grids/NowVovuvadoButton.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "design-system/SymbolTable.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/AccessibleSilence.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QStaticText>

#include <algorithm>
#include <cmath>

using Card = WeekGridLayout::Card;
using Edge = CalendarInterval::Edge;
using CalendarGridRules::faded;
using Face = WeekGridCardFace;

namespace weekGridTimedAreaHelpers {

QPainterPath roundedCard(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The colours of the sky through the day, top to bottom.
const QGradientStops& skyStops()
{
    // Each position is an hour of the day over 24, so a colour falls beside its hour on the ruler:
    // 6.5 / 24 puts the sunrise tone about 27 percent of the way down.
    static const QGradientStops stops{
        {0, QColor::fromRgbF(0.04, 0.07, 0.19)},        {5 / 24.0, QColor::fromRgbF(0.18, 0.15, 0.32)},
        {6.5 / 24, QColor::fromRgbF(0.94, 0.68, 0.53)}, {8 / 24.0, QColor::fromRgbF(0.99, 0.91, 0.80)},
        {11 / 24.0, QColor::fromRgbF(0.44, 0.70, 0.89)}, {15 / 24.0, QColor::fromRgbF(0.84, 0.93, 0.98)},
        {18.5 / 24, QColor::fromRgbF(0.93, 0.55, 0.36)}, {20.5 / 24, QColor::fromRgbF(0.18, 0.15, 0.32)},
        {1, QColor::fromRgbF(0.04, 0.07, 0.19)},
    };
    return stops;
}

// Shared with the handle widgets, so that the area's own hit test and painted grips use the frame
// height those widgets have.
constexpr double handleHeight = WeekGridDraftHandle::frameHeight;
constexpr double cardRadius = 6;
// A booking marker: an avatar and, on cards wide enough, the time and name
// of its first booking, 3 points apart and in from the capsule's ends.
constexpr double markerPadding = 3;
constexpr double markerGap = 3;
constexpr double markerAvatar = 16;
constexpr double markerTextWidth = 85;
// Beyond this many changed cards a change repaints the whole area.
constexpr qsizetype partialUpdateLimit = 32;

// A card's place among the cards of another layout.
QString identity(const Card& card)
{
    // The key alone is not enough, as an entry that runs over midnight can have a card in more
    // than one column. Kind 1 in column 2 with key abc gives "1:2:abc".
    return QString::number(int(card.kind)) + QLatin1Char(':') + QString::number(card.column) + QLatin1Char(':')
        + card.key;
}

} // namespace weekGridTimedAreaHelpers

using namespace weekGridTimedAreaHelpers;

// Built afresh by each paintEvent(), so these four follow a change of theme with nothing more than
// a repaint.
struct WeekGridTimedArea::Colors {
    QColor background = Theme::background().current();
    QColor text = Theme::text().current();
    QColor muted = Theme::textMuted().current();
    QColor border = Theme::border().current();
};

WeekGridTimedArea::WeekGridTimedArea(QWidget* parent)
    : QWidget(parent), geometry_(Calendar::current(), {})
{
    setObjectName(QStringLiteral("calendar.hours"));
    setMouseTracking(false);
    // nowLine() and nowBand() call this without checking it, so it has to hold a function from the
    // start; setNow() may replace it later.
    now_ = [] { return QDateTime::currentDateTimeUtc(); };
    // One shot for each press: it either fires into pickUp() or is stopped by travel or by the
    // release.
    longPress_.setSingleShot(true);
    longPress_.setInterval(longPressMs);
    connect(&longPress_, &QTimer::timeout, this, &WeekGridTimedArea::pickUp);
    nowTimer_.setInterval(60 * 1000);
    connect(&nowTimer_, &QTimer::timeout, this, [this] {
        // Two bands need repainting: the one recorded at the last paint, to wipe the old line, and
        // the one for the present time, to draw the new. At 60 points an hour the line moves one
        // point a minute, so the bands usually overlap, but after a sleep they can lie far apart.
        update(nowBand_);
        update(nowBand());
        placeVovuvado();
        placeNowSpot();
    });
    nowTimer_.start();
    // The mascot on the now line walks at twelve frames a second.
    walker_.setInterval(1000 / 12);
    // Repaints only the strip the figure occupied at its last paint, not the whole grid, twelve
    // times a second. paintVovuvado() sets that strip before it starts this timer.
    connect(&walker_, &QTimer::timeout, this, [this] { update(walkerBand_); });
    // A repaint is enough here, because paintVovuvado() reads the calm state anew and starts or
    // stops the walker to match.
    CalmMotionRoot::follow(this, [this] { update(); });
    // These two exist before any draft handle, since placeDraftHandles() stacks each new one under
    // resizeStart_.
    resizeStart_ = new WeekGridDraftHandle(Edge::start, this, WeekGridDraftHandle::Of::card);
    resizeEnd_ = new WeekGridDraftHandle(Edge::end, this, WeekGridDraftHandle::Of::card);
    resizeStart_->hide();
    resizeEnd_->hide();
    vovuvado_ = new NowVovuvadoButton(this);
    vovuvado_->hide();
    connect(vovuvado_, &QAbstractButton::clicked, this, [this] {
        if (onVovuvado_)
            onVovuvado_();
    });
    nowSpot_ = new WeekGridSpot(this);
    nowSpot_->setObjectName(QStringLiteral("calendar.now"));
    nowSpot_->hide();
    prepareHourLabels();
    for (int h = 0; h < 24; ++h) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("calendar.hour.%1").arg(h));
        // Only a place to scroll to: the area paints the rows and takes their
        // clicks, and screen readers pass it by.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        AccessibleSilence::apply(row);
        // Puts the row at the bottom of the sibling order, beneath the handles, the mascot's
        // button and the spots.
        row->lower();
        hourRows_ << row;
    }
}

void WeekGridTimedArea::placeHourRows()
{
    const double g = geometry_.gutter();
    const double hour = geometry_.hourHeight();
    for (int h = 0; h < hourRows_.size(); ++h) {
        // Top and bottom are rounded separately from the exact position, so neighbouring rows meet
        // without gaps and the error does not add up. At 50.4 points an hour the edges fall at 0,
        // 50, 101 and 151, which makes rows of 50, 51 and 50.
        const int top = int(std::lround(h * hour));
        hourRows_.at(h)->setGeometry(int(g), top, std::max(width() - int(g), 0), int(std::lround((h + 1) * hour)) - top);
    }
}

void WeekGridTimedArea::setLook(Look look)
{
    look_ = std::move(look);
    // A new look can change marks without changing the cards, so no old face may be reused. With
    // the faces gone, relayout() builds new ones and, finding fewer faces than old cards, repaints
    // the whole area.
    faces_.clear();
    relayout();
}

void WeekGridTimedArea::setGeometryData(const WeekGridGeometry& geometry)
{
    geometry_ = geometry;
    // sizeHint() is computed from the geometry, so the surrounding layout must be told to ask for
    // it again.
    updateGeometry();
    placeHourRows();
    relayout();
    placeVovuvado();
    // relayout() may repaint changed cards alone, but the hour lines, the ruler and the busy bars
    // move with the geometry as well.
    update();
}

void WeekGridTimedArea::setInput(const WeekGridLayout::Input& input)
{
    // An open draft hides the booking markers of every card.
    const bool draftToggled = input.draft.has_value() != input_.draft.has_value();
    // The caller's columnWidth is replaced in relayout() by the one this widget's size gives. If
    // the two differ, relayout() takes it for a change of width and repaints everything.
    input_ = input;
    relayout();
    if (draftToggled)
        update();
}

void WeekGridTimedArea::setBusy(const std::optional<CalendarBusyLayer>& busy)
{
    busy_ = busy;
    // Busy times lie beside the cards and do not affect their layout, so the spots are placed
    // again without a relayout.
    placeBusySpots();
    update();
}

void WeekGridTimedArea::setBookings(const QHash<QString, QList<Components::Schemas::Booking>>& bookings)
{
    bookings_ = bookings;
    placeMarkerSpots();
    update();
}

void WeekGridTimedArea::setPixelWorld(bool on)
{
    if (pixelWorld_ == on)
        return;
    // Set before the calls below, because vovuvadoFrame() reads it to decide whether there is a
    // figure at all.
    pixelWorld_ = on;
    placeVovuvado();
    // The cards' tints follow the look.
    relayout();
    update();
}

void WeekGridTimedArea::setOnVovuvado(std::function<void()> action)
{
    onVovuvado_ = std::move(action);
    placeVovuvado();
}

void WeekGridTimedArea::setNow(std::function<QDateTime()> now)
{
    now_ = std::move(now);
    placeVovuvado();
    placeNowSpot();
    update();
}

// Finds the column that shows today and the line's height in it; there is no line when today is
// outside the days shown. At 60 points an hour, 14:30 gives 14.5 * 60 = 870. Seconds are dropped,
// so the line moves in whole minutes.
std::optional<WeekGridTimedArea::NowLine> WeekGridTimedArea::nowLine() const
{
    const QDateTime now = now_();
    const auto& days = geometry_.days();
    for (int i = 0; i < days.size(); ++i) {
        if (!geometry_.calendar().isSameDay(days.at(i), now))
            continue;
        const QTime clock = geometry_.calendar().time(now);
        return NowLine{i, (clock.hour() * 60 + clock.minute()) / 60.0 * geometry_.hourHeight()};
    }
    return std::nullopt;
}

std::optional<QRectF> WeekGridTimedArea::vovuvadoFrame() const
{
    // The clock is not consulted outside the pixel world, where no figure is shown.
    const std::optional<NowLine> line = pixelWorld_ ? nowLine() : std::nullopt;
    if (!line)
        return std::nullopt;
    const double w = columnWidth();
    // Just above the now line, never above the top of the day.
    return QRectF(geometry_.columnX(line->column, w), std::max(line->y - NowVovuvado::height, 0.0), w,
                  NowVovuvado::height);
}

void WeekGridTimedArea::placeVovuvado()
{
    if (!vovuvado_)
        return;
    // The button is there for the press alone. Without an action it stays hidden, while paintNow()
    // still paints the figure.
    const std::optional<QRectF> frame = onVovuvado_ ? vovuvadoFrame() : std::nullopt;
    vovuvado_->setVisible(frame.has_value());
    if (frame) {
        vovuvado_->setGeometry(frame->toAlignedRect());
        // Spots are created as they are needed and so can land above this button; raising it
        // brings it back on top.
        vovuvado_->raise();
    }
}

void WeekGridTimedArea::setHorizontalOffset(double offset)
{
    // Moves the ruler and nothing else: paintRuler() starts at this x, while cards and pointer
    // positions keep the area's own coordinates. A negative offset counts as zero.
    horizontalOffset_ = std::max(offset, 0.0);
    update();
}

void WeekGridTimedArea::setDraftTitle(const QString& title)
{
    draftTitle_ = title;
    // The title is also the accessible name of each piece of the draft, so the spots change along
    // with the painted text.
    placeDraftSpots();
    update();
}

void WeekGridTimedArea::setHandlesShown(bool shown)
{
    handlesShown_ = shown;
    placeResizeHandles();
    update();
}

void WeekGridTimedArea::setSaving(bool saving)
{
    saving_ = saving;
    placeResizeHandles();
}

double WeekGridTimedArea::columnWidth() const
{
    // What the gutter leaves, shared equally: 760 points with a gutter of 60 and seven days gives
    // 100 each. Counting at least one day avoids a division by zero before any days are set.
    return (width() - geometry_.gutter()) / std::max<qsizetype>(geometry_.days().size(), 1);
}

QSize WeekGridTimedArea::sizeHint() const
{
    // Rounded up, so that a fractional day height does not cut off the last line of pixels.
    return QSize(int(geometry_.contentWidth(0)), int(std::ceil(geometry_.dayHeight())));
}

void WeekGridTimedArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeHourRows();
    relayout();
    placeVovuvado();
}

void WeekGridTimedArea::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
        // Tints, marks and time labels follow the appearance and the language.
        prepareHourLabels();
        faces_.clear();
        relayout();
        break;
    default:
        break;
    }
}

// Rebuilds what depends on the cards. The order matters: the width is compared before it is
// overwritten, the cards are replaced before prepareFaces() walks them, and the draft's handles
// are placed before its spots, which are stacked under them. It ends by repainting just the
// changed cards where old and new can be compared.
void WeekGridTimedArea::relayout()
{
    const bool sameWidth = input_.columnWidth == columnWidth();
    input_.columnWidth = columnWidth();
    // The old lists are kept rather than dropped: prepareFaces() takes unchanged faces from them,
    // and updateChanged() compares them with the new ones.
    const QList<Card> before = std::exchange(cards_, WeekGridLayout::cards(geometry_, input_));
    const QList<Face> faces = std::exchange(faces_, {});
    const QList<QColor> tints = std::exchange(tints_, {});
    prepareFaces(before, faces);
    placeDraftHandles();
    placeResizeHandles();
    placeSpots();
    // Comparing card by card needs an old face for each old card. After setLook() or a change of
    // font or palette the faces have been cleared, the counts differ and the whole area is
    // repainted.
    if (sameWidth && faces.size() == before.size())
        updateChanged(before, faces, tints);
    else
        update();
}

QString WeekGridTimedArea::timeText(const Card& card) const
{
    const Calendar& calendar = geometry_.calendar();
    // A card without a start has a single moment to tell, its end.
    if (!card.start)
        return CalendarGridRules::clockText(calendar.time(card.end));
    return CalendarGridRules::clockRange(calendar.time(*card.start), calendar.time(card.end));
}

// The time, done or not, then what the card's mark says (the mark shows as
// its symbol alone, so a screen reader hears its words here).
QString WeekGridTimedArea::localDescription(const Card& card) const
{
    QStringList described{timeText(card), CalendarGridRules::statusText(card.entry->done)};
    if (const auto mark = look_.mark ? look_.mark(*card.entry) : std::nullopt; mark && !mark->text.isEmpty())
        described << mark->text;
    return described.join(QStringLiteral(", "));
}

// Collects what a card's face is made from, and doubles as the test for reusing one:
// prepareFaces() keeps an old face whose source compares equal. Something new that the face is to
// show must therefore enter the source, or a change in it would leave the old picture standing.
// Tint, selection and position stay out, as they are passed in when painting.
Face::Source WeekGridTimedArea::faceSource(const Card& card) const
{
    Face::Source source;
    source.size = card.rect.size();
    if (card.kind == Card::Kind::external) {
        source.title = card.event->title;
        source.inset = Theme::Space::xs;
        return source;
    }
    const CalendarEntry& entry = *card.entry;
    source.title = entry.title;
    source.inset = Face::horizontalPadding;
    // A card with bookings gets one title line; its first marker begins 21 points below the top
    // (see markers()), where a second line could run into it.
    source.maxTitleLines = entry.booked && *entry.booked >= 1 ? 1 : 2;
    if (const auto mark = look_.mark ? look_.mark(entry) : std::nullopt) {
        source.mark = mark->symbol;
        source.markColor = mark->color;
    }
    source.important = entry.important;
    source.importantColor = entry.important ? Theme::accent().current() : QColor();
    source.withoutColour(entry.declinedAsGuest);
    source.struckOut = entry.done;
    return source;
}

// Fills faces_ and tints_ with one item for each card, in the order of cards_, reusing faces where
// it can. An old face fits when a card of the same identity has an equal source. The source holds
// the size but not the position, so a card that merely moved up or down keeps its face.
void WeekGridTimedArea::prepareFaces(const QList<Card>& before, const QList<Face>& faces)
{
    QHash<QString, qsizetype> kept;
    // Stopping at the shorter list covers faces cleared beforehand: nothing is kept then, and each
    // face is made anew.
    for (qsizetype i = 0; i < faces.size() && i < before.size(); ++i)
        kept.insert(identity(before.at(i)), i);
    const double ratio = devicePixelRatioF();
    faces_.reserve(cards_.size());
    tints_.reserve(cards_.size());
    for (const Card& card : cards_) {
        QColor tint = Theme::primary().current();
        if (card.kind == Card::Kind::local && look_.tint)
            tint = look_.tint(*card.entry);
        else if (card.kind == Card::Kind::external && look_.externalTint)
            tint = look_.externalTint(*card.event);
        tints_ << tint;
        // Crowd and draft cards are painted without a face, but an empty one must hold their
        // place, because the painting code uses one index for cards, tints and faces.
        if (card.kind != Card::Kind::local && card.kind != Card::Kind::external) {
            faces_ << Face();
            continue;
        }
        const Face::Source source = faceSource(card);
        const auto old = kept.constFind(identity(card));
        if (old != kept.cend() && faces.at(*old).source() == source)
            faces_ << faces.at(*old);
        else
            faces_ << Face::make(source, ratio);
    }
}

// Repaints only where the old and the new cards differ. Cards are matched by identity; a match is
// taken out of the map, so what remains at the end are the cards that have gone, whose places must
// be wiped.
void WeekGridTimedArea::updateChanged(const QList<Card>& before, const QList<Face>& faces,
                                      const QList<QColor>& tints)
{
    QHash<QString, qsizetype> old;
    for (qsizetype i = 0; i < before.size(); ++i)
        old.insert(identity(before.at(i)), i);
    QList<QRectF> changed;
    // Widened by 2 because the selection's outline reaches past the card; without it, traces of
    // the outline would stay behind.
    const auto touched = [&](const QRectF& rect) { changed << rect.adjusted(-2, -2, 2, 2); };
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const Card& card = cards_.at(i);
        const auto found = old.constFind(identity(card));
        if (found == old.cend()) {
            touched(card.rect);
            continue;
        }
        const qsizetype j = *found;
        old.erase(found);
        const Card& was = before.at(j);
        if (was.rect != card.rect || was.layer != card.layer || tints.at(j) != tints_.at(i)
            || !(faces.at(j).source() == faces_.at(i).source()) || was.entry != card.entry
            || was.lanes != card.lanes) {
            // Both places are needed: the old one to wipe the card, the new one to draw it.
            touched(was.rect);
            touched(card.rect);
        }
    }
    for (const qsizetype j : std::as_const(old))
        touched(before.at(j).rect);
    // The limit is held against rectangles, and a changed card adds two: 16 changed cards make 32
    // and are repainted one by one, while 17 make 34 and repaint the area.
    if (changed.size() > partialUpdateLimit) {
        update();
        return;
    }
    for (const QRectF& rect : std::as_const(changed))
        update(rect.toAlignedRect());
}

// A start handle over the top of every piece of the draft and an end
// handle over its bottom, each inside its piece. On every day's piece they
// move the draft's own start and end, and say that edge's time.
void WeekGridTimedArea::placeDraftHandles()
{
    const std::optional<CalendarInterval>& draft = input_.draft;
    QList<const Card*> pieces;
    // A draft without a start gets no handles, as the start handle would have no time to tell.
    for (const Card& card : std::as_const(cards_))
        if (card.kind == Card::Kind::draft && draft && draft->start())
            pieces << &card;
    // The pool grows by pairs and does not shrink; spare handles are hidden further down. Start
    // handles therefore sit at even places and end handles at odd ones, and handle i belongs to
    // piece i / 2: handles 2 and 3 serve the second piece.
    while (draftHandles_.size() < 2 * pieces.size()) {
        for (const Edge edge : {Edge::start, Edge::end}) {
            auto* handle = new WeekGridDraftHandle(edge, this);
            // Where the first pair stood: under the card grips and what
            // lies above the cards.
            handle->stackUnder(resizeStart_);
            connect(handle, &WeekGridDraftHandle::nudged, this, &WeekGridTimedArea::draftNudged);
            draftHandles_ << handle;
        }
    }
    for (qsizetype i = 0; i < draftHandles_.size(); ++i) {
        WeekGridDraftHandle* handle = draftHandles_.at(i);
        if (i >= 2 * pieces.size()) {
            handle->hide();
            continue;
        }
        const Edge edge = handle->edge();
        handle->setGeometry(handleRect(pieces.at(i / 2)->rect, edge)->toRect());
        const QDateTime moment = edge == Edge::start ? *draft->start() : draft->end();
        handle->setAccessibleDescription(CalendarGridRules::clockText(geometry_.calendar().time(moment)));
        handle->show();
    }
}

// Over the selected card's painted grips, while they show; they take no
// nudge while a change is being saved.
void WeekGridTimedArea::placeResizeHandles()
{
    const Card* card = selectedCard();
    // paintHandles() and mousePressEvent() ask for the same things, a selected card, shown handles
    // and an entry with a start. Keep the three alike, or grips would be painted that do not
    // answer, or answer unseen.
    const bool shown = card && handlesShown_ && card->entry->startAt;
    for (WeekGridDraftHandle* handle : {resizeStart_, resizeEnd_}) {
        if (!shown) {
            handle->hide();
            continue;
        }
        const Edge edge = handle->edge();
        handle->setGeometry(handleRect(card->rect, edge)->toAlignedRect());
        const QDateTime moment = edge == Edge::start ? card->start.value_or(card->end) : card->end;
        handle->setAccessibleDescription(CalendarGridRules::clockText(geometry_.calendar().time(moment)));
        // Off while the card's change saves: a resize meanwhile would start
        // no save of its own (one runs) and the finished save clears the
        // pending change, so the new edit would be lost.
        handle->setEnabled(!saving_);
        handle->show();
    }
}

std::optional<QRectF> WeekGridTimedArea::cardRect(const QString& key) const
{
    // An entry with cards in several columns gives the first of them in layout order. Crowd and
    // draft cards are passed over even if their key matches.
    for (const Card& card : cards_)
        if (card.key == key && card.kind != Card::Kind::crowd && card.kind != Card::Kind::draft)
            return card.rect;
    return std::nullopt;
}

// The pointer leads into cards_ and holds only until the next relayout() replaces that list. Code
// that needs the card for longer copies it, as mousePressEvent() does.
const Card* WeekGridTimedArea::selectedCard() const
{
    if (!input_.selected)
        return nullptr;
    for (const Card& card : cards_)
        if (card.kind == Card::Kind::local && card.key == *input_.selected)
            return &card;
    return nullptr;
}

// The frame lies inside the card along its top or bottom edge, over the full width. A value always
// comes back, which is why callers dereference it without a check.
std::optional<QRectF> WeekGridTimedArea::handleRect(const QRectF& card, Edge edge) const
{
    const double y = edge == Edge::start ? card.top() : card.bottom() - handleHeight;
    return QRectF(card.left(), y, card.width(), handleHeight);
}

// Where the frames of a piece shorter than both overlap, the nearer edge's
// handle takes the press.
std::optional<Edge> WeekGridTimedArea::draftHandleAt(const QRectF& piece, QPointF at) const
{
    const bool start = handleRect(piece, Edge::start)->contains(at);
    const bool end = handleRect(piece, Edge::end)->contains(at);
    // Example: 8 points down a 20 point piece, with both frames covering the spot, the top is 8
    // away and the bottom 12, so the start handle takes it. An equal distance also goes to the
    // start.
    if (start && end)
        return at.y() - piece.top() <= piece.bottom() - at.y() ? Edge::start : Edge::end;
    if (start)
        return Edge::start;
    if (end)
        return Edge::end;
    return std::nullopt;
}

// Works out a card's booking markers from scratch on each call. Painting, the accessible spots and
// the hit test all use this one method, so what is seen, read and pressed agrees. There are none
// while a draft is open, on the selected card, or on a card that is not a local entry.
QList<WeekGridTimedArea::Marker> WeekGridTimedArea::markers(const Card& card) const
{
    QList<Marker> out;
    if (card.kind != Card::Kind::local || !card.entry || input_.draft || input_.selected == card.key)
        return out;
    const CalendarEntry& entry = *card.entry;
    const auto found = bookings_.constFind(entry.itemId);
    // The first marker runs from 21 to 39 points below the card's top, so a card of 42 is the
    // shortest that holds it with a little room beneath.
    if (card.rect.height() < 42 || !entry.startAt || found == bookings_.cend())
        return out;
    QMap<int, QList<Components::Schemas::Booking>> rows;
    for (const auto& booking : *found) {
        // The start counts and the end does not: in an entry from 10:00 to 12:00 a booking at
        // 10:00 belongs and one at 12:00 does not. The day check gives each piece of an entry that
        // spans days just its own bookings.
        if (booking.start < *entry.startAt || booking.start >= entry.dueAt
            || !geometry_.calendar().isSameDay(booking.start, card.day))
            continue;
        // Bookings that fall in the same row share one marker, and the map keeps the rows in order
        // from top to bottom. A row exists only once a booking is put in it, so first() below has
        // something to return.
        rows[geometry_.bookingRow(booking.start, card.day, card.rect.top(), card.rect.height())] << booking;
    }
    const QFontMetricsF metrics(TypeScale::font(TypeScale::Style::caption2));
    const QFontMetricsF digits(digitFont());
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        const auto& first = row.value().first();
        QStringList parts;
        QString time;
        // On a narrower card the time stays empty, and with it timeLength, so the marker is the
        // avatar alone or the avatar with a count.
        if (card.rect.width() >= markerTextWidth) {
            time = CalendarGridRules::clockText(geometry_.calendar().time(first.start));
            parts << time;
            if (first.person.name)
                parts.last() += QLatin1Char(' ') + *first.person.name;
        }
        // The first booking is shown itself, so three in a row read "+2".
        if (row.value().size() >= 2)
            parts << QStringLiteral("+%1").arg(row.value().size() - 1);
        const QString text = parts.join(QLatin1Char(' '));
        // Padding, the avatar, the text after a gap: never wider than the card allows.
        const double textWidth = digits.horizontalAdvance(time) + metrics.horizontalAdvance(text.mid(time.size()));
        // With 40 points of text this is 3 + 16 + 3 + 40 + 3 = 65, and without text 3 + 16 + 3 =
        // 22.
        const double content = markerPadding + markerAvatar + (text.isEmpty() ? 0 : markerGap + textWidth) + markerPadding;
        // Rows are 20 points apart and capsules 18 high, which leaves 2 between them; row 2 starts
        // 61 below the card's top. A card 60 wide caps the capsule at 52.
        const QRectF rect(card.rect.left() + 5, card.rect.top() + 21 + 20 * row.key(),
                          std::min(content, std::max(card.rect.width() - 8, 0.0)), 18);
        out << Marker{rect, text, row.value(), time.size()};
    }
    return out;
}

QString WeekGridTimedArea::markerLabel(const Marker& marker) const
{
    QStringList parts;
    for (const auto& booking : marker.bookings)
        parts << CalendarGridRules::clockText(geometry_.calendar().time(booking.start)) + QLatin1Char(' ')
                + booking.person.name.value_or(QString());
    return parts.join(QStringLiteral(", "));
}

// Makes the pool at least count long, shows that many spots and hides the rest. Spots are reused
// and not deleted, so one spot stands for different cards over time. The caller then sets its name
// and geometry anew for each spot in use.
void WeekGridTimedArea::useSpots(QList<WeekGridSpot*>& pool, qsizetype count, bool actionable)
{
    while (pool.size() < count) {
        auto* spot = new WeekGridSpot(this);
        spot->setActionable(actionable);
        pool << spot;
        if (actionable && &pool == &markerSpots_)
            connect(spot, &WeekGridSpot::activated, this, [this, spot] {
                // The place is looked up when the spot is activated, not captured when it is made,
                // because the bookings behind a place change with each placeMarkerSpots(). The
                // range check covers a spot beyond the current list.
                const qsizetype i = markerSpots_.indexOf(spot);
                if (i >= 0 && i < markerBookings_.size())
                    Q_EMIT bookingsPicked(markerBookings_.at(i));
            });
        if (actionable && &pool == &cardSpots_)
            connect(spot, &WeekGridSpot::activated, this, [this, spot] {
                const qsizetype i = cardSpots_.indexOf(spot);
                if (i >= 0 && i < spotCards_.size())
                    Q_EMIT cardClicked(spotCards_.at(i));
            });
    }
    for (qsizetype i = 0; i < pool.size(); ++i)
        pool.at(i)->setVisible(i < count);
}

void WeekGridTimedArea::placeSpots()
{
    placeCardSpots();
    placeDraftSpots();
    placeNowSpot();
    placeBusySpots();
    placeMarkerSpots();
}

// The names other tools find the grid's elements by: a crowd badge and an
// outside event by the names they publish, an entry by its key.
QString WeekGridTimedArea::spotName(const Card& card)
{
    switch (card.kind) {
    case Card::Kind::crowd:
        return QStringLiteral("calendar.crowd");
    case Card::Kind::external:
        return QStringLiteral("calendar.external.") + card.key;
    default:
        return QStringLiteral("calendar.card.") + card.key;
    }
}

// Each card is an element named by its title (a crowd by how many stand
// at once); an entry's says whether it is done. Activating one is a click
// on it. The draft has elements of its own.
void WeekGridTimedArea::placeCardSpots()
{
    spotCards_.clear();
    for (const Card& card : std::as_const(cards_))
        if (card.kind != Card::Kind::draft)
            spotCards_ << card;
    useSpots(cardSpots_, spotCards_.size(), true);
    for (qsizetype i = 0; i < spotCards_.size(); ++i) {
        const Card& card = spotCards_.at(i);
        WeekGridSpot* spot = cardSpots_.at(i);
        spot->setObjectName(spotName(card));
        spot->setGeometry(card.rect.toAlignedRect());
        // The cards' own corner radius, so the focus ring follows their outline instead of turning
        // into a capsule.
        spot->setCornerRadius(WeekGridCardFace::radius);
        switch (card.kind) {
        case Card::Kind::local:
            spot->setAccessibleName(card.entry->title);
            spot->setAccessibleDescription(localDescription(card));
            break;
        case Card::Kind::external:
            spot->setAccessibleName(card.event->title);
            spot->setAccessibleDescription(timeText(card));
            break;
        // Drafts were left out above, so this is the crowd badge. Its description is emptied
        // because a reused spot may still carry that of an entry.
        default:
            spot->setAccessibleName(L10n::Calendar::crowd(QString::number(card.lanes)));
            spot->setAccessibleDescription(QString());
            break;
        }
    }
}

// Each piece of the draft reads as its title, with the draft's start and
// end as its value ("Jun 1, 2026, 10:00 AM–Jun 1, 2026, 11:00 AM"); its
// handles lie over it.
void WeekGridTimedArea::placeDraftSpots()
{
    QList<const Card*> pieces;
    for (const Card& card : std::as_const(cards_))
        if (card.kind == Card::Kind::draft)
            pieces << &card;
    useSpots(draftSpots_, pieces.size(), false);
    const std::optional<CalendarInterval>& draft = input_.draft;
    // Stays empty for a draft without a start, and a spot then reports no value.
    QString value;
    if (draft && draft->start()) {
        const L10n::Formatter formatter(geometry_.calendar().timeZone());
        const auto moment = [&](const QDateTime& at) {
            return formatter.dayMonthYearTime(at, L10n::Formatter::Length::abbreviated);
        };
        value = moment(*draft->start()) + QChar(0x2013) + moment(draft->end());
    }
    const QString title = draftTitle_.isEmpty() ? L10n::Calendar::New::name() : draftTitle_;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        WeekGridSpot* spot = draftSpots_.at(i);
        spot->setObjectName(QStringLiteral("calendar.draft"));
        spot->setGeometry(pieces.at(i)->rect.toAlignedRect());
        spot->setAccessibleName(title);
        spot->setAccessibleValue(value);
        // A spot just made by useSpots() would lie above its older siblings. Handles come in
        // pairs, so the start handle of piece i is at 2 * i; placeDraftHandles() must have made it
        // before this runs.
        spot->stackUnder(draftHandles_.at(2 * i));
    }
}

void WeekGridTimedArea::placeNowSpot()
{
    const std::optional<NowLine> line = nowLine();
    nowSpot_->setVisible(line.has_value());
    if (!line)
        return;
    const double w = columnWidth();
    // Six points high around the line, the height of the painted dot: a line at 870 gives 867 to
    // 873.
    nowSpot_->setGeometry(QRectF(geometry_.columnX(line->column, w), line->y - 3, w, 6).toAlignedRect());
    nowSpot_->setAccessibleName(L10n::Calendar::now());
    nowSpot_->setAccessibleDescription(CalendarGridRules::clockText(geometry_.calendar().time(now_())));
}

// Gives each painted busy bar an element with the person and the times. It walks days, people and
// spans with the same clipping and the same busyBar() as paintBusy(), so the elements lie over the
// bars; a change to one loop belongs in the other too.
void WeekGridTimedArea::placeBusySpots()
{
    struct Bar {
        QRectF rect;
        QString label;
    };
    QList<Bar> bars;
    if (busy_) {
        const Calendar& calendar = geometry_.calendar();
        const double w = columnWidth();
        for (int c = 0; c < geometry_.days().size(); ++c) {
            const QDateTime day = calendar.startOfDay(geometry_.days().at(c));
            const auto next = calendar.addingDays(1, day);
            if (!next)
                continue;
            for (int k = 0; k < busy_->people.size(); ++k) {
                const BusyPerson& person = busy_->people.at(k);
                // The span is cut at the start of the next calendar day rather than 24 hours on,
                // which also fits days that are 23 or 25 hours long when the clocks change. A span
                // over midnight gives one bar in each day.
                for (const auto& span : CircleBusyMath::clip(person.spans, day, calendar.startOfDay(*next))) {
                    const QString time = CalendarGridRules::clockText(calendar.time(span.start)) + QChar(0x2013)
                        + CalendarGridRules::clockText(calendar.time(span.end));
                    bars << Bar{busyBar(c, k, span, day, w), L10n::Calendar::Busy::busyOf({person.name, time})};
                }
            }
        }
    }
    useSpots(busySpots_, bars.size(), false);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        WeekGridSpot* spot = busySpots_.at(i);
        spot->setObjectName(QStringLiteral("calendar.busy.bar"));
        spot->setGeometry(bars.at(i).rect.toAlignedRect());
        spot->setAccessibleName(bars.at(i).label);
    }
}

void WeekGridTimedArea::placeMarkerSpots()
{
    QList<Marker> shown;
    for (const Card& card : std::as_const(cards_))
        shown << markers(card);
    useSpots(markerSpots_, shown.size(), true);
    // Filled in step with the spots, so that place i names the same marker in both lists; the
    // activation handler looks it up that way.
    markerBookings_.clear();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Marker& marker = shown.at(i);
        WeekGridSpot* spot = markerSpots_.at(i);
        spot->setObjectName(QStringLiteral("calendar.booking.") + marker.bookings.first().id);
        spot->setGeometry(marker.rect.toAlignedRect());
        spot->setAccessibleName(markerLabel(marker));
        markerBookings_ << marker.bookings;
    }
}

QRectF WeekGridTimedArea::busyBar(int column, int person, const CircleBusyMath::Span& span, const QDateTime& day,
                                  double w) const
{
    // Bars stand side by side from the column's right edge inwards. With that edge at 200, the
    // first person's bar starts at 194 and the second's at 188, each 4 wide with 2 between. At 60
    // points an hour, half an hour is 30 high, while two minutes would be 2 and is raised to 4 to
    // stay visible.
    return QRectF(geometry_.columnX(column + 1, w) - 6 - 6 * person, geometry_.y(span.start, day), 4,
                  std::max(geometry_.hourHeight() * span.duration() / 3600, 4.0));
}

// Painting ------------------------------------------------------------------

void WeekGridTimedArea::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Colors colors;
    const QRectF exposed = event->rect();
    const double w = columnWidth();
    paintHours(p, colors);
    if (busy_)
        paintBusy(p, w);
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const Card& card = cards_.at(i);
        // The selection's outline reaches a little beyond the card.
        if (!card.rect.adjusted(-2, -2, 2, 2).intersects(exposed))
            continue;
        switch (card.kind) {
        case Card::Kind::local:
            paintLocal(p, i);
            paintMarkers(p, card);
            break;
        case Card::Kind::external:
            paintExternal(p, i, colors);
            break;
        case Card::Kind::crowd:
            paintCrowd(p, card);
            break;
        case Card::Kind::draft:
            paintDraft(p, card);
            break;
        }
    }
    paintHandles(p);
    paintNow(p, w);
    paintRuler(p, colors);
}

// A hairline at the top of each hour across the days; the days themselves
// stand apart by their cards alone.
void WeekGridTimedArea::paintHours(QPainter& p, const Colors& colors) const
{
    const double left = geometry_.gutter();
    // Lines are drawn for hours 0 to 23, so the bottom of the day has none.
    for (int h = 0; h < 24; ++h)
        p.fillRect(QRectF(left, h * geometry_.hourHeight(), width() - left, 0.5), colors.border);
}

void WeekGridTimedArea::paintBusy(QPainter& p, double w) const
{
    const Calendar& calendar = geometry_.calendar();
    const QColor success = Theme::success().current();
    p.setFont(TypeScale::system(9));
    for (int c = 0; c < geometry_.days().size(); ++c) {
        const QDateTime day = calendar.startOfDay(geometry_.days().at(c));
        const auto next = calendar.addingDays(1, day);
        if (!next)
            continue;
        const QDateTime end = calendar.startOfDay(*next);
        for (const auto& window : CircleBusyMath::clip(busy_->windows, day, end)) {
            const QRectF block(geometry_.columnX(c, w), geometry_.y(window.start, day), w,
                               geometry_.hourHeight() * window.duration() / 3600);
            p.fillRect(block, faded(success, 0.1));
            // Windows are measured in seconds, so the label appears from half an hour up; a
            // shorter block has little height for text.
            if (window.duration() >= 1800) {
                p.setPen(success);
                // Keeps the label clear of the people's bars: with three people it ends 22 points
                // from the right edge, and the innermost bar starts at 18.
                const double trailing = 6.0 * busy_->people.size() + 4;
                p.drawText(block.adjusted(0, 2, -trailing, 0), Qt::AlignTop | Qt::AlignRight,
                           L10n::Calendar::Busy::allFree());
            }
        }
        for (int k = 0; k < busy_->people.size(); ++k) {
            const BusyPerson& person = busy_->people.at(k);
            // The hue comes in degrees and Qt wants a fraction, so 180 becomes 0.5.
            const QColor color = faded(QColor::fromHsvF(person.hue / 360.0, 0.45, 0.62), 0.85);
            for (const auto& span : CircleBusyMath::clip(person.spans, day, end)) {
                p.setPen(Qt::NoPen);
                p.setBrush(color);
                p.drawRoundedRect(busyBar(c, k, span, day, w), 2, 2);
            }
        }
    }
}

void WeekGridTimedArea::paintLocal(QPainter& p, qsizetype index) const
{
    const Card& card = cards_.at(index);
    const CalendarEntry& entry = *card.entry;
    const Face& face = faces_.at(index);
    // The card's colour as a bar along the leading edge: a mark's always,
    // the island's in the pixel world.
    face.paintCard(p, card.rect,
                   {tints_.at(index), pixelWorld_ || !face.source().mark.isEmpty(), entry.done,
                    entry.declinedAsGuest, input_.selected == card.key});
}

void WeekGridTimedArea::paintExternal(QPainter& p, qsizetype index, const Colors& colors) const
{
    const Card& card = cards_.at(index);
    Face::paintFrame(p, card.rect, Face::ground(tints_.at(index), 0.2), colors.border);
    faces_.at(index).paint(p, card.rect.topLeft(), colors.text);
}

void WeekGridTimedArea::paintCrowd(QPainter& p, const Card& card) const
{
    const QColor primary = Theme::primary().current();
    const QPainterPath shape = roundedCard(card.rect, cardRadius);
    p.fillPath(shape, faded(primary, 0.16));
    // The outline inside the badge's edge, so it stays within the card.
    p.setPen(QPen(faded(primary, 0.5), 1));
    // The pen is 1 wide and centred on its path, so moving the path in by half a point, corners
    // included, puts the stroke's outer side on the badge's edge.
    p.drawPath(roundedCard(card.rect.adjusted(0.5, 0.5, -0.5, -0.5), cardRadius - 0.5));
    p.setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    p.setPen(Theme::text().current());
    p.drawText(card.rect.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               L10n::Calendar::crowd(QString::number(card.lanes)));
}

QStringList WeekGridTimedArea::draftLines(const Card& card) const
{
    const QString title = draftTitle_.isEmpty() ? L10n::Calendar::New::name() : draftTitle_;
    // The 8 points are the 4 point insets on both sides of the text in paintDraft(); the two must
    // change together for lines to break where they are drawn.
    return WeekGridCardFace::wrapped(title, TypeScale::font(TypeScale::Style::caption), card.rect.width() - 8, 2);
}

void WeekGridTimedArea::paintDraft(QPainter& p, const Card& card) const
{
    const QColor primary = Theme::primary().current();
    const QPainterPath shape = roundedCard(card.rect, cardRadius);
    p.fillPath(shape, faded(primary, 0.12));
    // Only the outline: the brush may still hold another piece's knob fill.
    p.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 point to either side of its path, and the inset of 1 below keeps the
    // whole stroke inside the card.
    p.setPen(QPen(primary, 2));
    p.drawPath(roundedCard(card.rect.adjusted(1, 1, -1, -1), cardRadius));
    p.setFont(TypeScale::font(TypeScale::Style::caption));
    p.setPen(Theme::text().current());
    p.drawText(card.rect.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, draftLines(card).join(QLatin1Char('\n')));
    // Each knob at the centre of its handle's frame.
    for (const Edge edge : {Edge::start, Edge::end}) {
        const QPointF centre = handleRect(card.rect, edge)->center();
        const QRectF knob(centre.x() - 6, centre.y() - 6, 12, 12);
        p.setBrush(Theme::surface().current());
        p.setPen(QPen(primary, 2));
        // The ellipse is 10 across and its outline adds 1 all round, so the knob fills its 12
        // point square exactly.
        p.drawEllipse(knob.adjusted(1, 1, -1, -1));
    }
}

void WeekGridTimedArea::paintMarkers(QPainter& p, const Card& card) const
{
    p.setFont(TypeScale::font(TypeScale::Style::caption2));
    for (const Marker& marker : markers(card)) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::surface().current());
        p.drawRoundedRect(marker.rect, marker.rect.height() / 2, marker.rect.height() / 2);
        const double size = markerAvatar;
        const QRectF avatar(marker.rect.left() + markerPadding, marker.rect.center().y() - size / 2, size, size);
        CalendarBookingAvatar::paint(p, avatar, marker.bookings.first().person);
        if (marker.text.isEmpty())
            continue;
        // The text starts 3 + 16 + 3 = 22 points into the capsule, the same sum markers() used for
        // its width.
        QRectF text = marker.rect.adjusted(markerPadding + size + markerGap, 0, -markerPadding, 0);
        p.setPen(Theme::text().current());
        // The start time first, its digits of one width, then the rest.
        if (marker.timeLength > 0) {
            p.setFont(digitFont());
            const QString time = marker.text.left(marker.timeLength);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(p.font()).elidedText(time, Qt::ElideRight, text.width()));
            // Moves on by the full width of the time even when it was shortened. If the time did
            // not fit, no width is left and the rest is skipped rather than drawn over it.
            text.setLeft(text.left() + QFontMetricsF(p.font()).horizontalAdvance(time));
            p.setFont(TypeScale::font(TypeScale::Style::caption2));
        }
        // With no time the length is 0 and this is the whole text, drawn in the plain font set at
        // the top.
        const QString rest = marker.text.mid(marker.timeLength);
        if (!rest.isEmpty() && text.width() > 0)
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(p.font()).elidedText(rest, Qt::ElideRight, text.width()));
    }
}

void WeekGridTimedArea::paintHandles(QPainter& p) const
{
    const Card* card = selectedCard();
    if (!card || !handlesShown_ || !card->entry->startAt)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::primary().current());
    for (const Edge edge : {Edge::start, Edge::end}) {
        // The grip is a pill of 28 by 5 in the middle of the handle's frame. It is only the
        // visible part; the whole frame takes the press.
        const QRectF area = *handleRect(card->rect, edge);
        p.drawRoundedRect(QRectF(area.center().x() - 14, area.center().y() - 2.5, 28, 5), 2.5, 2.5);
    }
}

// The strip across the full width that a change of minute repaints. Its 8 points hold the 6 point
// dot with one to spare on either side. It does not ask whether today is shown; if not, the
// repaint just changes nothing.
QRect WeekGridTimedArea::nowBand() const
{
    const QTime clock = geometry_.calendar().time(now_());
    const double y = (clock.hour() * 60 + clock.minute()) / 60.0 * geometry_.hourHeight();
    return QRectF(0, y - 4, width(), 8).toAlignedRect();
}

void WeekGridTimedArea::paintNow(QPainter& p, double w) const
{
    // Remembered for the minute timer, which must wipe the line where it was painted and not where
    // the clock has it by then.
    nowBand_ = nowBand();
    if (const std::optional<NowLine> line = nowLine()) {
        const double y = line->y;
        const QColor danger = Theme::danger().current();
        const double x = geometry_.columnX(line->column, w);
        p.setPen(Qt::NoPen);
        p.setBrush(danger);
        // The dot takes the first 6 points of the column, and the line fills the remaining w - 6.
        p.drawEllipse(QRectF(x, y - 3, 6, 6));
        p.fillRect(QRectF(x + 6, y - 0.5, w - 6, 1), danger);
        if (const std::optional<QRectF> frame = vovuvadoFrame())
            paintVovuvado(p, *frame);
        else
            walker_.stop();
        return;
    }
    // Today is not among the days shown, so there is no figure to animate.
    walker_.stop();
}

void WeekGridTimedArea::paintVovuvado(QPainter& p, const QRectF& frame) const
{
    const double w = frame.width();
    // It stands still wherever the world's figures do: the desktop's reduced
    // motion or power saving, "lessMotion", another program in front.
    const bool still = CalmMotionRoot::calmFor(nullptr);
    // The pose is asked for by wall clock time, so no step is kept between frames, and a late or
    // skipped frame does not slow the walk.
    const double t = double(QDateTime::currentMSecsSinceEpoch()) / 1000;
    NowVovuvado::paint(p, frame, NowVovuvado::pose(w, t, still));
    // Painting and timer drive each other: a paint that shows a walking figure records its strip
    // and starts the timer, and each tick repaints that strip and so comes back here. Once the
    // figure stands still, this paint stops the timer and the circle ends.
    if (NowVovuvado::walks(w, still) && isVisible()) {
        walkerBand_ = frame.adjusted(0, -2, 0, 2).toAlignedRect();
        if (!walker_.isActive())
            walker_.start();
    } else {
        walker_.stop();
    }
}

QFont WeekGridTimedArea::digitFont()
{
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::caption2));
}

// Lays out the 24 hour labels ahead of time, so that scrolling does not shape text in each paint.
// They are prepared with the font paintRuler() draws them in. The texts depend on font and
// language, which is why changeEvent() calls this again.
void WeekGridTimedArea::prepareHourLabels()
{
    const QFont font = digitFont();
    hourLabels_.clear();
    for (int h = 0; h < 24; ++h) {
        QStaticText label(CalendarGridRules::hourLabel(h));
        label.setTextFormat(Qt::PlainText);
        label.prepare(QTransform(), font);
        hourLabels_ << label;
    }
}

void WeekGridTimedArea::paintRuler(QPainter& p, const Colors& colors) const
{
    const double x = horizontalOffset_;
    const double g = geometry_.gutter();
    // The filled background hides cards and lines that have been scrolled under the ruler; the
    // hour labels would otherwise be drawn on top of them.
    p.fillRect(QRectF(x, 0, g, geometry_.dayHeight()), colors.background);
    if (pixelWorld_) {
        QLinearGradient sky(0, 0, 0, geometry_.dayHeight());
        sky.setStops(skyStops());
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawRoundedRect(QRectF(x, 0, 5, geometry_.dayHeight()), 2.5, 2.5);
    }
    p.setFont(digitFont());
    p.setPen(colors.muted);
    // Leaves room for the 5 point sky bar and a gap of 4 beside it.
    const double margin = pixelWorld_ ? 9 : 0;
    for (int h = 0; h < hourLabels_.size(); ++h)
        p.drawStaticText(QPointF(x + margin, h * geometry_.hourHeight()), hourLabels_.at(h));
}

// Pointer -------------------------------------------------------------------

void WeekGridTimedArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    pressAt_ = at;
    pressed_.reset();
    travelled_ = false;
    // The starting assumption: if neither a handle nor a card below claims the press, it stays
    // free and a click becomes tapped().
    press_ = Press::free;
    // No handle takes a press while the card's change saves, for the reason
    // the handles are off then (see placeResizeHandles).
    if (const Card* selected = selectedCard(); selected && handlesShown_ && selected->entry->startAt && !saving_) {
        // The selected card's handles come before any card, even one painted over them. The start
        // is tested first, so it wins where the two frames of a short card overlap.
        for (const Edge edge : {Edge::start, Edge::end}) {
            if (handleRect(selected->rect, edge)->contains(at)) {
                press_ = Press::handle;
                // A copy, because the steps of a drag can lead to a relayout() that replaces
                // cards_ while the button is still down.
                pressed_ = *selected;
                pressedEdge_ = edge;
                return;
            }
        }
    }
    // Cards are painted from first to last, so searching from the end finds the one seen on top
    // where they overlap.
    for (auto card = cards_.crbegin(); card != cards_.crend(); ++card) {
        if (card->kind == Card::Kind::draft) {
            const std::optional<Edge> edge = draftHandleAt(card->rect, at);
            if (!edge && !card->rect.contains(at))
                continue;
            press_ = edge ? Press::draftHandle : Press::draftBody;
            pressedEdge_ = edge.value_or(Edge::move);
            pressed_ = *card;
            return;
        }
        if (!card->rect.contains(at))
            continue;
        // Markers lie on their card and are asked first; otherwise the card would take their
        // clicks.
        for (const Marker& marker : markers(*card)) {
            if (marker.rect.contains(at)) {
                press_ = Press::marker;
                pressedBookings_ = marker.bookings;
                return;
            }
        }
        press_ = Press::card;
        pressed_ = *card;
        // Only a local entry that may be adjusted can be picked up, and not while a change is
        // being saved. Other cards still get their click.
        if (card->kind == Card::Kind::local && CalendarModel::isAdjustable(*card->entry) && !saving_)
            longPress_.start();
        return;
    }
}

// Reports a drag as the total distance from the press, not from the previous move, so receivers
// should place things from where they began instead of adding up the steps.
void WeekGridTimedArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF travel = event->position() - pressAt_;
    // Stays set until the next press. A drag that returns to its starting point still counts, and
    // the release then reports it as finished.
    if (travel.manhattanLength() >= 1)
        travelled_ = true;
    switch (press_) {
    case Press::card:
        // Until the long press fires, moving further than the slop gives up the pick-up, and the
        // gesture can still end as a swipe. After that, each move carries the card.
        if (moving_)
            Q_EMIT moveStep(*pressed_->entry, pressed_->column, columnWidth(), travel);
        else if (longPress_.isActive() && travel.manhattanLength() > longPressSlop)
            longPress_.stop();
        break;
    case Press::handle:
        if (travelled_)
            Q_EMIT resizeStep(*pressed_->entry, pressedEdge_, travel.y());
        break;
    case Press::draftBody:
        if (travelled_)
            Q_EMIT draftBodyStep(pressed_->column, columnWidth(), travel);
        break;
    case Press::draftHandle:
        if (travelled_)
            Q_EMIT draftHandleStep(pressedEdge_, travel.y());
        break;
    default:
        break;
    }
}

void WeekGridTimedArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    longPress_.stop();
    const QPointF travel = event->position() - pressAt_;
    // Cleared before any signal goes out, so a receiver that causes further events finds no press
    // in progress.
    const Press press = std::exchange(press_, Press::none);
    // The two distances are added: 2 across and 1 down is 3 and still a click, 2 and 2 is 4 and no
    // longer one.
    const bool click = travel.manhattanLength() < 4;
    // Checked ahead of the click, so letting go of a picked-up card without moving it ends the
    // move and does not open the card.
    if (press == Press::card && moving_) {
        setMoving(false);
        Q_EMIT moveFinished(*pressed_->entry);
    } else if (press == Press::handle) {
        if (travelled_)
            Q_EMIT resizeFinished();
    } else if (press == Press::draftBody || press == Press::draftHandle) {
        // draftFinished() is sent only after a drag, whereas draftReleased() follows each release
        // of a draft press, and always second.
        if (travelled_)
            Q_EMIT draftFinished();
        Q_EMIT draftReleased();
    } else if (press == Press::marker && click) {
        Q_EMIT bookingsPicked(pressedBookings_);
    } else if (press == Press::card && click) {
        Q_EMIT cardClicked(*pressed_);
    } else if (press == Press::free && click) {
        Q_EMIT tapped(event->position(), columnWidth());
    } else if (travel.manhattanLength() >= 20) {
        // Reached by presses on empty space, a card or a marker that were not clicks. Between 4
        // and 20 points of travel nothing is reported, and a drag of a handle or the draft never
        // counts as a swipe.
        Q_EMIT swiped(travel.x(), travel.y());
    }
}

void WeekGridTimedArea::pickUp()
{
    // Asked again when the timer fires, since the press may be over or a save may have begun in
    // the meantime.
    if (press_ != Press::card || !pressed_ || saving_)
        return;
    setMoving(true);
    // A first step of zero distance names the entry and its column before the pointer has moved,
    // so the lifted card can show at once.
    Q_EMIT moveStep(*pressed_->entry, pressed_->column, columnWidth(), QPointF());
}

void WeekGridTimedArea::setMoving(bool moving)
{
    // movingChanged() goes out on real changes alone, so receivers see true and false in turn.
    if (moving_ == moving)
        return;
    moving_ = moving;
    Q_EMIT movingChanged(moving);
}
