#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;
class QWidget;

// The alert of the invitation screens: a window-modal box with a title, a
// message and one button, "Got it" or the platform's own OK. Return presses
// it and Escape closes the alert alone. However it closes, `closed` runs
// once. It does not block; tests find it and its button by their object
// names (the button is `objectName` + ".ok").
namespace GuestsAlert {

enum class Button { gotIt, standardOk };

QMessageBox* show(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                  std::function<void()> closed, Button button = Button::gotIt);

}  // namespace GuestsAlert
