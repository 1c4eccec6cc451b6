#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class Clock;
class QAbstractItemView;
class QVariantAnimation;

// The rise of the rows of a list its delegate paints: when the view first
// comes on screen, within its rise window (RiseWindow), the rows rise into
// place one after another as widget rows do with RiseIn, faded and lower at
// first, each after the delay of its position; rows painted once the rise
// is over (a scroll, a new item) are in place at once. Nothing rises while
// motion is reduced.
class RiseRows : public QObject {
    Q_OBJECT
public:
    // A list inside a container with a rise window (its parent must be set
    // by now) rises within that window; any other list gets one of its own.
    static RiseRows* install(QAbstractItemView* view, Clock* clock = nullptr);
    // The rows of the view, if it has one.
    static RiseRows* of(const QAbstractItemView* view);

    struct Look {
        double opacity = 1.0;
        double offset = 0.0;
    };
    // How the row at this position of the view's rows draws now.
    Look look(int row) const;
    bool isRising() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RiseRows(QAbstractItemView* view, Clock* clock);
    void start();

    // How long the rise has run, on the window's clock.
    qint64 elapsed() const;

    QPointer<QAbstractItemView> view_;
    Clock& clock_;
    // Repaints the rows while they rise.
    QVariantAnimation* animation_;
    QDateTime started_;
    bool appeared_ = false;
};
