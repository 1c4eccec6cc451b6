#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <optional>

class AdaptiveForm;
class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class SheetHeader;

// The frames shared by the finance forms, and their common pieces. Cancel
// closes the sheet at any time, also while a request runs.
namespace FinanceFormFrame {

// A form of titled groups: the sheet's bar, with Cancel at its leading end,
// the title in the middle and the confirming button at its trailing end,
// over an AdaptiveForm that takes the groups.
struct Grouped {
    SheetHeader* bar;
    AdaptiveForm* form;
    // Null when the bar holds Cancel alone.
    QPushButton* confirm;
};
// Lays out `sheet` so. Cancel is named after the sheet ("<name>.cancel");
// the confirming button, titled Save, is named `confirmName` and calls
// `confirm`; without a name there is none. The title is also the window's.
Grouped grouped(QWidget* sheet, const QString& title, const QString& confirmName = {},
                std::function<void()> confirm = {});

// One group of a grouped form: its header, its rows (a label beside a
// field, or one across), then what sits under them (a footer, a lone
// button).
struct Section {
    QWidget* box;
    QFormLayout* rows;
    QVBoxLayout* under;
};
// Appends a group named `objectName` to `form`; without a header it starts
// with its rows.
Section section(AdaptiveForm& form, const QString& objectName, const QString& header = {});
// Gives the labels of the groups shown in `form` the width of the widest,
// so that their fields start on one line; call it again when a group or a
// row shows or hides.
void alignLabels(QWidget* form);
// Lets Tab go through the sheet as it reads, top to bottom: the bar's
// buttons, then each field. Call it again when fields are made anew.
void orderTabs(QWidget* sheet);

// A plain form: a bold title, a scrolling column and Cancel with the form's
// own confirming button at the foot. Returns the column for the form's
// fields; without `confirm` the foot holds Cancel alone.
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
