#pragma once

#include <QtCore/QObject>

#include <functional>

class QWidget;

// The key that goes back a screen: the platform's Back sequence (Alt+Left on
// Linux and Windows, Cmd+[ on macOS), pressed anywhere inside a widget whose
// content did not take it itself (an open popup, a sheet of its own window
// keep theirs). Escape is no back key: it closes sheets and popovers, never
// a page. The action answers whether it went anywhere; when it did not, the
// key goes on to the widget's parents.
class BackKeys : public QObject {
    Q_OBJECT
public:
    // Watches `area` and belongs to it.
    BackKeys(QWidget* area, std::function<bool()> back);

    // From now on the keys do nothing.
    void disarm() { back_ = nullptr; }

    // Whether a key press is the back key.
    static bool isBackKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* area_;
    std::function<bool()> back_;
};
