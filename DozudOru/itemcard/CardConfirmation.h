#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;
class QWidget;

// A window-modal question with one action and Cancel, shown without
// blocking: `confirm` runs only when the action is chosen. The title is the
// box's visible question, the message under it. The box and its buttons
// carry object names (the action's ends in ".confirm", Cancel's in
// ".cancel"), so tests answer it by clicking.
// A destructive action is drawn in the danger colour and Cancel is the
// default button: Return never presses it. A plain action (one that can be
// taken back) is drawn as any button and is the default.
// `cancel`, when given, replaces the Cancel button's text (which is
// otherwise the catalogue's, QtStandardTexts).
namespace CardConfirmation {

enum class Action { destructive, plain };

QMessageBox* ask(QWidget* anchor, const QString& objectName, const QString& title, const QString& message,
                 const QString& action, std::function<void()> confirm, const QString& cancel = {},
                 Action kind = Action::destructive);

}  // namespace CardConfirmation
