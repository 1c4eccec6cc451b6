#pragma once

#include "DozudOru/calendar/busy/CalendarBusyLayer.h"
#include "DozudOru/calendar/grids/CalendarEntryMark.h"
#include "DozudOru/calendar/grids/WeekGridCardFace.h"
#include "DozudOru/calendar/grids/WeekGridLayout.h"
#include "api/schema/Schemas/Booking.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class NowVovuvadoButton;
class WeekGridDraftHandle;
class WeekGridSpot;

// The 24 hours of the week grid's days: hour rows, the busy overlay, the
// cards, the draft, the current-time line and the hour ruler, all drawn
// here. It turns the pointer into gestures and reports them; the grid
// decides what they change. A card is picked up by a press held for 0.35 s
// that moves at most 10 points; a resize handle or the draft moves from the
// first point of travel.
//
// The cards are laid out, and their insides prepared, only when what they
// show changes (the input, the width, the look, the language or the
// palette); a repaint draws the kept cards that meet the exposed area, and
// a change repaints only the cards it moved or changed.
class WeekGridTimedArea : public QWidget {
    Q_OBJECT
public:
    struct Look {
        std::function<std::optional<CalendarEntryMark>(const CalendarEntry&)> mark;
        std::function<QColor(const CalendarEntry&)> tint;
        std::function<QColor(const Components::Schemas::ExternalEvent&)> externalTint;
    };

    static constexpr int longPressMs = 350;
    static constexpr double longPressSlop = 10;

    explicit WeekGridTimedArea(QWidget* parent = nullptr);

    void setGeometryData(const WeekGridGeometry& geometry);
    // Days, locals and outside events of each day, draft and selection; the
    // column width follows the widget's width.
    void setInput(const WeekGridLayout::Input& input);
    void setLook(Look look);
    void setBusy(const std::optional<CalendarBusyLayer>& busy);
    void setBookings(const QHash<QString, QList<Components::Schemas::Booking>>& bookings);
    void setPixelWorld(bool on);
    // What a click on the mascot of the now line does; without it the
    // mascot takes no input.
    void setOnVovuvado(std::function<void()> action);
    // The mascot's frame in today's column while the pixel world is on.
    std::optional<QRectF> vovuvadoFrame() const;
    // Whether that mascot is being redrawn to walk.
    bool walking() const { return walker_.isActive(); }
    void setHorizontalOffset(double offset);
    void setNow(std::function<QDateTime()> now);
    void setDraftTitle(const QString& title);
    // While true, no card is picked up and the handles take no press.
    void setSaving(bool saving);
    // Whether the selected card shows its handles (no card is dragged).
    void setHandlesShown(bool shown);

    const WeekGridGeometry& geometry() const { return geometry_; }
    double columnWidth() const;
    const QList<WeekGridLayout::Card>& cards() const { return cards_; }
    // The inside of each card, in the order of cards().
    const QList<WeekGridCardFace>& faces() const { return faces_; }
    // The colour of each card, in the order of cards().
    QColor tint(qsizetype index) const { return tints_.value(index); }
    // The card of a local entry or outside event, for tests and the grid.
    std::optional<QRectF> cardRect(const QString& key) const;
    // Markers of a local card, each its capsule, what it reads and its bookings.
    struct Marker {
        QRectF rect;
        QString text;
        QList<Components::Schemas::Booking> bookings;
        // How much of `text` is the start time, drawn with digits of one width.
        qsizetype timeLength = 0;
    };
    QList<Marker> markers(const WeekGridLayout::Card& card) const;
    // The draft's title as one of its cards shows it: its lines, two at
    // most, the last one elided.
    QStringList draftLines(const WeekGridLayout::Card& card) const;
    // What a screen reader says of a marker: each booking's time and name.
    QString markerLabel(const Marker& marker) const;
    bool movingCard() const { return moving_; }
    // Whether a press on a card still waits to become a long press.
    bool holdPending() const { return longPress_.isActive(); }
    // The row of an hour of the day (0…23), named "calendar.hour.<h>":
    // scrolling to its top brings that hour to the top.
    QWidget* hourRow(int hour) const { return hourRows_.value(hour); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(QPointF position, double columnWidth);
    void cardClicked(const WeekGridLayout::Card& card);
    // The first step (travel 0) comes when the long press passes.
    void moveStep(const CalendarEntry& entry, int column, double columnWidth, QPointF travel);
    void moveFinished(const CalendarEntry& entry);
    void movingChanged(bool moving);
    void resizeStep(const CalendarEntry& entry, CalendarInterval::Edge edge, double dy);
    void resizeFinished();
    void draftBodyStep(int column, double columnWidth, QPointF travel);
    void draftHandleStep(CalendarInterval::Edge edge, double dy);
    void draftFinished();
    // A press on the draft, dragged or not, came to its end.
    void draftReleased();
    // The keyboard or an assistive technology moved an edge of the draft
    // by whole quarter hours.
    void draftNudged(CalendarInterval::Edge edge, int steps);
    void swiped(double dx, double dy);
    void bookingsPicked(const QList<Components::Schemas::Booking>& bookings);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Press { none, free, card, handle, draftBody, draftHandle, marker };

    // Lays the cards out again and repaints what changed.
    void relayout();
    // Prepares the inside of each card, reusing the faces of cards that show the same.
    void prepareFaces(const QList<WeekGridLayout::Card>& before, const QList<WeekGridCardFace>& faces);
    WeekGridCardFace::Source faceSource(const WeekGridLayout::Card& card) const;
    // The time span a card stands for, which its spot reads out.
    QString timeText(const WeekGridLayout::Card& card) const;
    QString localDescription(const WeekGridLayout::Card& card) const;
    // Repaints the cards that differ between two layouts.
    void updateChanged(const QList<WeekGridLayout::Card>& before, const QList<WeekGridCardFace>& faces,
                       const QList<QColor>& tints);
    // The band of the current-time line.
    QRect nowBand() const;
    // Today's column and the height of the current time in it, when shown.
    struct NowLine {
        int column;
        double y;
    };
    std::optional<NowLine> nowLine() const;
    void placeDraftHandles();
    void placeVovuvado();
    void pickUp();
    void setMoving(bool moving);
    const WeekGridLayout::Card* selectedCard() const;
    std::optional<QRectF> handleRect(const QRectF& card, CalendarInterval::Edge edge) const;
    // The edge whose handle frame on a draft piece holds `at`, if any.
    std::optional<CalendarInterval::Edge> draftHandleAt(const QRectF& piece, QPointF at) const;

    // The theme's colours, read once for each paint.
    struct Colors;
    void paintHours(QPainter& p, const Colors& colors) const;
    void paintBusy(QPainter& p, double w) const;
    // The bar of the person at `person` for a span of the day in `column`.
    QRectF busyBar(int column, int person, const CircleBusyMath::Span& span, const QDateTime& day, double w) const;
    void paintLocal(QPainter& p, qsizetype index) const;
    void paintExternal(QPainter& p, qsizetype index, const Colors& colors) const;
    void paintCrowd(QPainter& p, const WeekGridLayout::Card& card) const;
    void paintDraft(QPainter& p, const WeekGridLayout::Card& card) const;
    void paintMarkers(QPainter& p, const WeekGridLayout::Card& card) const;
    void paintHandles(QPainter& p) const;
    void paintNow(QPainter& p, double w) const;
    void paintVovuvado(QPainter& p, const QRectF& frame) const;
    void paintRuler(QPainter& p, const Colors& colors) const;
    // Caption 2 with digits of one width: the ruler's labels and the
    // booking markers' start times.
    static QFont digitFont();
    void prepareHourLabels();
    void placeHourRows();
    // The elements that stand for the painted cards, now line, busy bars and
    // booking markers, moved to what is painted now.
    void placeSpots();
    void placeCardSpots();
    // One element for each piece of the draft, read as its title and its
    // span.
    void placeDraftSpots();
    static QString spotName(const WeekGridLayout::Card& card);
    void placeNowSpot();
    void placeBusySpots();
    void placeMarkerSpots();
    // The selected card's edges as elements, named and timed for assistive
    // technologies; they are resized only by dragging.
    void placeResizeHandles();
    // The pool's first `count` spots, made as needed; the rest hidden.
    void useSpots(QList<WeekGridSpot*>& pool, qsizetype count, bool actionable);

    WeekGridGeometry geometry_;
    WeekGridLayout::Input input_;
    QList<WeekGridLayout::Card> cards_;
    QList<WeekGridCardFace> faces_;
    // The tint of each card, in the order of cards_.
    QList<QColor> tints_;
    // The 24 hour labels of the ruler.
    QList<QStaticText> hourLabels_;
    QList<QWidget*> hourRows_;
    Look look_;
    std::optional<CalendarBusyLayer> busy_;
    QHash<QString, QList<Components::Schemas::Booking>> bookings_;
    bool pixelWorld_ = false;
    std::function<void()> onVovuvado_;
    NowVovuvadoButton* vovuvado_ = nullptr;
    mutable QTimer walker_;
    mutable QRect walkerBand_;
    double horizontalOffset_ = 0;
    std::function<QDateTime()> now_;
    QString draftTitle_;
    bool saving_ = false;
    bool handlesShown_ = true;
    QTimer nowTimer_;
    // Where the current-time line was last drawn.
    mutable QRect nowBand_;
    WeekGridSpot* nowSpot_ = nullptr;
    QList<WeekGridSpot*> cardSpots_;
    // The card of each shown card spot, in the order of cardSpots_.
    QList<WeekGridLayout::Card> spotCards_;
    QList<WeekGridSpot*> busySpots_;
    QList<WeekGridSpot*> draftSpots_;
    QList<WeekGridSpot*> markerSpots_;
    // The bookings of each shown marker spot, in the order of markerSpots_.
    QList<QList<Components::Schemas::Booking>> markerBookings_;
    // The start and the end handle of each piece of the draft, in turn.
    QList<WeekGridDraftHandle*> draftHandles_;
    WeekGridDraftHandle* resizeStart_ = nullptr;
    WeekGridDraftHandle* resizeEnd_ = nullptr;

    // The gesture under way.
    Press press_ = Press::none;
    QPointF pressAt_;
    std::optional<WeekGridLayout::Card> pressed_;
    CalendarInterval::Edge pressedEdge_ = CalendarInterval::Edge::move;
    QList<Components::Schemas::Booking> pressedBookings_;
    QTimer longPress_;
    bool moving_ = false;
    bool travelled_ = false;
};
