#pragma once

#include <QtCore/QString>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class SheetHeader;

// What the goal sheets share: a header with Cancel and the sheet's own
// confirming button, a scrolling form under it, and the form's headings.
namespace GoalSheetParts {

struct Frame {
    SheetHeader* header = nullptr;
    QPushButton* confirm = nullptr;
    // The form's column: sections are added here.
    QVBoxLayout* form = nullptr;
};

// Builds the sheet's frame; Cancel dismisses the sheet.
Frame frame(QWidget* sheet, const QString& title, const QString& prefix, const QString& confirm,
            std::function<void()> onConfirm, int minimumHeight);
QLabel* heading(const QString& text);
// A line in the danger colour, hidden until something fails.
QLabel* errorLine(const QString& name, const QString& text);

}  // namespace GoalSheetParts
