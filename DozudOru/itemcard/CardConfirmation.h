#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;
class QWidget;

// A window-modal question with one destructive action and Cancel, shown
// without blocking: `confirm` runs only when the action is chosen. The box
// and its action button carry object names, so tests answer it by clicking.
// Cancel is the default button: Return never presses the action.
// `cancel`, when given, replaces the Cancel button's text (which is
// otherwise the catalogue's, QtStandardTexts).
namespace CardConfirmation {

QMessageBox* ask(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                 const QString& action, std::function<void()> confirm, const QString& cancel = {});

}  // namespace CardConfirmation
