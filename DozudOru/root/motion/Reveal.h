#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantAnimation>

#include <optional>

class QWidget;

// Shows and hides one widget with the default animation: it opens from no
// height and fades in, or closes and fades out, over an ease in and out of
// 0.35 s, and leaves the layout once closed. Sent back midway it turns from
// where it stands. With motion reduced, or while the widget's parent is not
// on screen, it shows or goes at once.
class Reveal : public QObject {
    Q_OBJECT
public:
    static constexpr int durationMs = 350;

    // Starts from the widget's present visibility; the widget owns it.
    explicit Reveal(QWidget* widget);

    bool isShown() const { return shown_; }
    void setShown(bool shown);
    bool running() const { return animation_.state() != QAbstractAnimation::Stopped; }
    // Its clock (tests hold and move it).
    QVariantAnimation& animation() { return animation_; }

    // Draws a widget that opens or closes: `at` of its open height
    // (0 closed, 1 open; a spring may pass 1), faded as far. None: at rest,
    // at its own height, with no effect, shown or not.
    static void draw(QWidget* widget, std::optional<double> at, int fullHeight, bool shown);

private:
    // Draws the widget where the animation stands; once it ends the widget
    // is back at its own height, or out of the layout.
    void follow();

    QWidget* widget_;
    bool shown_;
    // The widget's height when open, taken as a change starts.
    int fullHeight_ = 0;
    QVariantAnimation animation_;
};
