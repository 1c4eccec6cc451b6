#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QWidget;

// Tells a view when its window is minimised or restored, so that a view
// which draws frames can stop while nobody can see them. `follow` attaches
// to the view's current window; call it whenever the view is shown, since
// a view can move to another window.
class WindowStateWatch : public QObject {
public:
    WindowStateWatch(QWidget& view, std::function<void()> changed);

    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& view_;
    std::function<void()> changed_;
    QPointer<QWidget> window_;
};
