#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>

#include <optional>

class QWidget;

// Follows the pointer over a widget and everything inside it, also over
// buttons and rows that take the press for themselves, and reports each
// finished drag of at least `minimum` points as its travel. Children added
// later are followed too. Whether a travel turns a page is the caller's rule.
class CalendarSwipeWatcher : public QObject {
    Q_OBJECT
public:
    CalendarSwipeWatcher(QWidget* root, double minimum);

Q_SIGNALS:
    void swiped(double dx, double dy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    double minimum_;
    std::optional<QPointF> pressAt_;
};
