#pragma once

#include "DozudOru/booking/setup/BookingChip.h"
#include "design-system/TypeScale.h"

#include <QtCore/QString>

#include <functional>

class DynamicColor;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The small pieces the booking setup steps are built from: sections with a
// header, texts in a style and colour, borderless buttons and rows of chips.
namespace BookingSheetParts {

// A section of the form: its header (when given) over its rows; add rows to
// the returned layout.
QVBoxLayout* section(QVBoxLayout* form, const QString& header = {}, const QString& objectName = {});
QLabel* text(const QString& text, TypeScale::Style style, const DynamicColor& color, const QString& objectName = {});
// A borderless button in the primary colour, or in `color`.
QPushButton* button(const QString& text, const QString& objectName, std::function<void()> action,
                    const DynamicColor* color = nullptr);

struct Chip {
    QString title;
    QString objectName;
    BookingChip::Look look;
    std::function<void()> action;
    bool enabled = true;
};
// The chips side by side, 6 points apart and centred vertically, in one row
// that scrolls sideways without scroll bars.
QWidget* chipRow(const QList<Chip>& chips);

}  // namespace BookingSheetParts
