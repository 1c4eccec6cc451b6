#pragma once

#include <QtCore/QObject>

#include <functional>

class QWidget;

// The keys that go back a screen: Escape and the platform's Back sequence
// (Alt+Left on Linux and Windows, Cmd+[ on macOS), pressed anywhere inside
// a widget whose content did not take them itself (a field that clears on
// Escape, an open popup, a sheet of its own window keep theirs). Escape in a
// field holding text first only leaves the field, so that a stray press does
// not drop what was typed with the screen. The action answers whether it
// went anywhere; when it did not, the key goes on to the widget's parents.
class BackKeys : public QObject {
    Q_OBJECT
public:
    // Watches `area` and belongs to it.
    BackKeys(QWidget* area, std::function<bool()> back);

    // From now on the keys do nothing.
    void disarm() { back_ = nullptr; }

    // Whether a key press is one of the back keys.
    static bool isBackKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* area_;
    std::function<bool()> back_;
};
