/*
 * Builds a word-wrapped label that shows its text literally, markup included, and leaves its font
 * style and colour to ThemedText; the caller sets the text.
 */
#include "DozudOru/calls/chatai/TalkAiLabel.h"

#include "DozudOru/mainwindow/ThemedText.h"

#include <QtWidgets/QLabel>

namespace TalkAiLabel {

QLabel* make(const QString& name, TypeScale::Style style, const DynamicColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    ThemedText::apply(label, style, colour);
    return label;
}

}  // namespace TalkAiLabel
