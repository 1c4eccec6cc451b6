#pragma once

#include "design-system/DynamicColor.h"
#include "design-system/TypeScale.h"

#include <QtCore/QString>

#include <functional>

class PressButton;
class QLabel;
class QPushButton;
class QWidget;

// The small pieces every section of the Today list is made of.
namespace TodaySectionParts {

// A section's title in the headline style.
QLabel* header(const QString& text, QWidget* parent);
// A section's title with a control at its trailing end, both centred on
// one line; the space above the title stands above the whole line.
QWidget* headerRow(QLabel* header, QWidget* trailing, QWidget* parent);
// A wrapped text in the given style and colour.
QLabel* text(const QString& text, TypeScale::Style style, const DynamicColor& color, QWidget* parent);
// A borderless text button tinted `color`, running `action` on click.
QPushButton* link(const QString& objectName, const QString& text, const DynamicColor& color, TypeScale::Style style,
                  std::function<void()> action, QWidget* parent);
// A kit button whose label is `text` in the footnote type, semibold, in
// the primary colour: a card's link that shrinks and dims while held.
PressButton* pressLink(const QString& objectName, const QString& text, std::function<void()> action, QWidget* parent);

}  // namespace TodaySectionParts
