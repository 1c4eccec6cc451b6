#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;
class QWidget;

// A window-modal question with one destructive action and Cancel, shown
// without blocking: `confirm` runs only when the action is chosen. The title
// is the box's visible question, the message under it; the action is drawn
// in the danger colour. The box and its buttons carry object names (the
// action's ends in ".confirm", Cancel's in ".cancel"), so tests answer it by
// clicking.
// Cancel is the default button: Return never presses the action.
// `cancel`, when given, replaces the Cancel button's text (which is
// otherwise the catalogue's, QtStandardTexts).
namespace CardConfirmation {

QMessageBox* ask(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                 const QString& action, std::function<void()> confirm, const QString& cancel = {});

}  // namespace CardConfirmation
