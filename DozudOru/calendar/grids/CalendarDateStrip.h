#pragma once

#include "design-system/ui/PressableCells.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class CalendarModel;

// The row of days shown above narrow calendars: seven cells across the
// width, each with its weekday, number and up to three dots of how much
// happens. It scrolls by whole days, keeps the selected day in view, reports
// the day at its centre and asks the model for the counts around it. Screen
// readers get one cell per day in view, named by its full weekday, day and
// month.
class CalendarDateStrip : public QWidget, public PressableCells {
    Q_OBJECT
public:
    // How the strip answers a newly selected day.
    enum class Follow { rebuild, scroll, stay };
    static Follow follow(const QList<QDateTime>& days, const std::optional<QDateTime>& position,
                         const QDateTime& selected);
    // The 361 days from 180 before to 180 after a day, given the day plus i
    // days; a day the calendar cannot form is left out.
    static QList<QDateTime> daysAround(const std::function<std::optional<QDateTime>(int)>& add);

    explicit CalendarDateStrip(CalendarModel& model, QWidget* parent = nullptr);

    void setPixelWorld(bool on);
    // Brings today to the centre (or rebuilds around the selected day).
    void jumpToToday();

    const QList<QDateTime>& days() const { return days_; }
    const std::optional<QDateTime>& position() const { return position_; }
    std::optional<QRectF> cellRect(const QDateTime& day) const;

    QSize sizeHint() const override;

    // The days in view, from the left.
    int cellCount() const override;
    QString cellLabel(int index) const override;
    QRectF cellArea(int index) const override;
    std::optional<bool> cellSelected(int index) const override;
    void pressCell(int index) override;

Q_SIGNALS:
    // The day at the centre.
    void visibleChanged(const std::optional<QDateTime>& day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void setPosition(const std::optional<QDateTime>& day, bool animated);
    void selectionChanged();
    double cellWidth() const { return width() / 7.0; }
    // The index in `days_` of the first day in view.
    qsizetype firstInView() const;
    void paintCell(QPainter& p, const QRectF& cell, const QDateTime& day) const;

    CalendarModel& model_;
    bool pixelWorld_ = false;
    QList<QDateTime> days_;
    std::optional<QDateTime> position_;
    QDateTime selected_;
    // The index of the centre cell, fractional while scrolling.
    double centre_ = 0;
    QVariantAnimation scroll_;
    std::optional<QPointF> pressAt_;
    double pressCentre_ = 0;
    bool dragged_ = false;
};
