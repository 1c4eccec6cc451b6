/*
 * Assembles the text lines and two-part rows of the invitation screens, giving each widget an
 * object name by which it can be found. The rows are built on one another: labelled makes two
 * lines and hands them to row.
 */
#include "DozudOru/guests/GuestsWidgets.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace GuestsWidgets {

QLabel* line(const QString& name, const QString& text, TypeScale::Style style, const DynamicColor& colour)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Names and messages are shown character for character: "<b>Ann</b>" stays that text, where
    // the label's automatic format could turn it bold.
    label->setTextFormat(Qt::PlainText);
    ThemedText::apply(label, style, colour);
    return label;
}

// The parts are named after the row: "invite.person.kind" holds "invite.person.kind.label" and
// "invite.person.kind.value".
QWidget* labelled(const QString& name, const QString& label, const QString& value)
{
    QLabel* shown = line(name + QStringLiteral(".value"), value, TypeScale::Style::body, Theme::textMuted());
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return row(name, line(name + QStringLiteral(".label"), label, TypeScale::Style::body, Theme::text()), shown);
}

QWidget* row(const QString& name, QWidget* leading, QWidget* trailing)
{
    auto* made = new QWidget;
    made->setObjectName(name);
    made->setMinimumHeight(NativeLayout::rowMinHeight);
    auto* layout = new QHBoxLayout(made);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    // Stretch 1 gives the spare width to the leading widget, and the trailing one keeps its own.
    // Only `trailing` may be null.
    layout->addWidget(leading, 1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return made;
}

}  // namespace GuestsWidgets
