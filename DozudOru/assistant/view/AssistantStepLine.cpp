/*
 * Builds one row with a sparkle icon beside a wrapping text, both in the muted colour and sized by
 * the same text style.
 */
#include "DozudOru/assistant/view/AssistantStepLine.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace AssistantStepLine {

QWidget* make(const QString& text, TypeScale::Style style, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("assistant.step"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    auto* icon = new QLabel(line);
    const int size = TypeScale::size(style);
    icon->setPixmap(SymbolTable::pixmap(u"sparkle", size, Theme::textMuted().current()));
    auto* label = new QLabel(text, line);
    label->setWordWrap(true);
    ThemedText::apply(label, style, Theme::textMuted());
    // Top alignment keeps the icon beside the first line when the text wraps; centred, it would
    // drift down between the lines.
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    // The text also names the whole row, so assistive tools can read the step from the container.
    line->setAccessibleName(text);
    return line;
}

} // namespace AssistantStepLine
