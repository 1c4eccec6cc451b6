#pragma once

#include "design-system/TypeScale.h"

#include <QtCore/QString>

#include <functional>

class DynamicColor;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The small pieces the AI settings screens are built of: titled sections
// with a footer, wrapped text lines in a style and colour token, a state
// line with its symbol, and flat row buttons. Every text is plain.
namespace AiSettingsWidgets {

// A section: its header (when given) above the rows, its footer below.
// Rows go into rows(section).
QWidget* section(const QString& name, const QString& header = {}, const QString& footer = {});
QVBoxLayout* rows(QWidget* section);
// The footer's layout, for sections whose footer holds several lines.
QVBoxLayout* footer(QWidget* section);

QLabel* text(const QString& name, const QString& text, TypeScale::Style style, const DynamicColor& colour);
// A symbol of the symbol table before a text, both in `colour`.
QWidget* symbolLine(const QString& name, const QString& symbol, const QString& text, TypeScale::Style style,
                    const DynamicColor& colour);
// A row's value at its trailing edge, muted, with the chevron of a row that
// opens a choice after it.
QWidget* valueLine(const QString& name, const QString& text);
// A flat, full-width row button with an optional leading symbol and a
// trailing chevron when it leads to another page.
QPushButton* rowButton(const QString& name, const QString& text, const QString& symbol, bool leads,
                       std::function<void()> pressed);
// A flat, full-width row of a list to choose from: its text, and the check
// mark at the trailing edge on the chosen one.
QPushButton* choiceRow(const QString& name, const QString& text, bool chosen, std::function<void()> pressed);
// A plain, borderless button.
QPushButton* button(const QString& name, const QString& text, std::function<void()> pressed);
// A borderless button of a form's row, its text in the tint of such buttons.
QPushButton* borderlessButton(const QString& name, const QString& text, std::function<void()> pressed);
// A borderless button that deletes, its text in the danger colour.
QPushButton* destructiveButton(const QString& name, const QString& text, std::function<void()> pressed);

}  // namespace AiSettingsWidgets
