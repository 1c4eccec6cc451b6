#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;
class QWidget;

// The alert of the invitation screens: a window-modal box with a title, a
// message and one "Got it" button. However it closes, `closed` runs once.
// It does not block; tests find it and its button by their object names
// (the button is `objectName` + ".ok").
namespace GuestsAlert {

QMessageBox* show(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                  std::function<void()> closed);

}  // namespace GuestsAlert
