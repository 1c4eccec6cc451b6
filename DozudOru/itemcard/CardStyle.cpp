#include "DozudOru/itemcard/CardStyle.h"

#include "api/records/Editor.h"
#include "design-system/Appearance.h"
#include "design-system/DynamicColor.h"
#include "design-system/Theme.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QLabel>

namespace CardStyle {

namespace {

// The token a widget's role is tinted with, kept on the widget so that a
// change of appearance paints it again in the new shade.
QByteArray tintProperty(QPalette::ColorRole role)
{
    return "cardTint" + QByteArray::number(int(role));
}

void paint(QWidget* widget, QPalette::ColorRole role, const DynamicColor& colour)
{
    // A fresh palette sets this one role alone; every other role keeps
    // following the window's, whatever the appearance. A window has no
    // window above it: it starts from the themed palette instead, which the
    // appearance no longer puts on a window that has a palette of its own.
    QPalette palette = widget->isWindow() ? Appearance::palette(Appearance::instance().scheme()) : QPalette();
    palette.setColor(role, colour.current());
    widget->setPalette(palette);
}

}  // namespace

void tint(QWidget* widget, QPalette::ColorRole role, const DynamicColor& colour)
{
    const QByteArray name = tintProperty(role);
    const bool followed = widget->property(name.constData()).isValid();
    widget->setProperty(name.constData(), QVariant::fromValue(quintptr(&colour)));
    paint(widget, role, colour);
    if (followed)
        return;
    QObject::connect(&Appearance::instance(), &Appearance::schemeChanged, widget, [widget, role, name] {
        const auto* token = reinterpret_cast<const DynamicColor*>(widget->property(name.constData()).value<quintptr>());
        paint(widget, role, *token);
    });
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
