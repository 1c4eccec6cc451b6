#include "DozudOru/itemcard/CardStyle.h"

#include "api/records/Editor.h"
#include "design-system/DynamicColor.h"
#include "design-system/Theme.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QLabel>

namespace CardStyle {

void tint(QWidget* widget, QPalette::ColorRole role, const DynamicColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour.current());
    widget->setPalette(palette);
}

QLabel* label(QWidget* parent, TypeScale::Style style, const DynamicColor& colour, const QString& text)
{
    auto* made = new QLabel(text, parent);
    made->setWordWrap(true);
    made->setFont(TypeScale::font(style));
    tint(made, QPalette::WindowText, colour);
    return made;
}

void showRival(QLabel* label, const QList<Editor>& rivals, bool shown)
{
    const bool warn = shown && !rivals.isEmpty();
    if (warn) {
        label->setText(L10n::Item::Card::Editing::rival(rivals.first().name));
        tint(label, QPalette::WindowText, Theme::danger());
    }
    label->setVisible(warn);
}

}  // namespace CardStyle
