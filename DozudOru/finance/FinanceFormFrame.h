#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The frame shared by the finance forms: a bold title, a scrolling body and
// Cancel with the form's own confirming button at the foot. Cancel closes
// the sheet at any time, also while a request runs.
namespace FinanceFormFrame {

// Lays out `sheet` and returns the body's column for the form's sections.
// Without `confirm` the foot holds Cancel alone.
QVBoxLayout* build(QWidget* sheet, QLabel* title, QPushButton* confirm);
// A section's header over its fields.
QLabel* header(const QString& text);
// A muted note under a section.
QLabel* footer(const QString& text);
// Runs a form's request. `ended` hears the failure text, or none after a
// success, which then closes the sheet; neither happens once the sheet is
// gone (the request itself goes on).
// `message` turns the failure into its text (the finance model's texts
// when none is given).
void send(QWidget* sheet, std::function<QCoro::Task<>()> work, std::function<void(std::optional<QString>)> ended,
          std::function<QString(std::exception_ptr)> message = {});

}  // namespace FinanceFormFrame
