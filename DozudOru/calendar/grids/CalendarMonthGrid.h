#pragma once

#include "design-system/ui/PressableCells.h"
#include "ZazorKit/calendar/CalendarEntry.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <optional>

class CalendarModel;

// The month of the calendar as a seven-column grid: a row of weekday names
// and the 42 days of six weeks, each with its number and up to three
// markers of its entries plus one of its outside events. A click selects a
// day; an entry dragged from a day's list and dropped on another day moves
// there. A sideways drag turns the page; a new month slides in from the side it comes from
// and fades in over the old one, which fades out (a fade alone when
// the desktop reduces motion). Screen readers get one cell per day, named by its
// complete date and how many entries and outside events it has.
class CalendarMonthGrid : public QWidget, public PressableCells {
    Q_OBJECT
public:
    static constexpr int spacing = 2;
    static constexpr int minimumCellHeight = 46;

    explicit CalendarMonthGrid(CalendarModel& model, QWidget* parent = nullptr);

    void setPixelWorld(bool on);

    // The cell of a day of the grid, in widget coordinates.
    std::optional<QRectF> cellRect(const QDateTime& day) const;
    std::optional<QDateTime> dayAt(const QPointF& position) const;
    // Moves the entry named by a drag payload to `day`; false when refused.
    bool drop(const QString& payload, const QDateTime& day);
    // The colours of a day's markers, in order.
    QList<QColor> markers(const QDateTime& day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The 42 days of the grid, row by row.
    int cellCount() const override;
    QString cellLabel(int index) const override;
    QRectF cellArea(int index) const override;
    std::optional<bool> cellSelected(int index) const override;
    void pressCell(int index) override;

    // The page a finished drag turns to: +1 for a drag to the left, −1 to
    // the right, 0 for one shorter than 30 points or more vertical than
    // horizontal.
    static int swipePage(double dx, double dy);
    // Whether a new month is sliding in.
    bool transitioning() const { return transition_.state() == QAbstractAnimation::Running; }
    // Whether the month coming in slides as it fades (the last change's).
    bool slides() const { return slides_; }

Q_SIGNALS:
    void paged(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Starts the transition when the model shows another month.
    void modelChanged();
    void paintGrid(QPainter& p) const;
    double headerHeight() const;
    // The cell of the grid's day at `index`.
    QRectF cellRect(qsizetype index) const;
    void paintCell(QPainter& p, const QRectF& cell, const QDateTime& day) const;
    void paintNumber(QPainter& p, const QRectF& number, const QDateTime& day) const;
    // The colour of an entry and of an outside event.
    QColor tint(const CalendarEntry& entry) const;
    QColor tint(const Components::Schemas::ExternalEvent& event) const;

    CalendarModel& model_;
    bool pixelWorld_ = false;
    QPointF pressAt_;
    QDateTime shownMonth_;
    // The grid as last painted, and the old month while the new one comes in.
    QPixmap painted_;
    QPixmap leaving_;
    bool forward_ = true;
    // Under the desktop's reduce-motion setting the months only fade.
    bool slides_ = true;
    QVariantAnimation transition_;
};
