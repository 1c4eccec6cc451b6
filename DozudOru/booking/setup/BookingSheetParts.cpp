/*
 * Makes the widgets the setup steps are put together from, with spacing, theme and object names
 * set in one place. Texts, buttons and chip rows are returned without a parent, and the layout the
 * caller adds them to gives them one. A section differs: it joins the form itself and returns the
 * layout to fill.
 */
#include "DozudOru/booking/setup/BookingSheetParts.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/DynamicColor.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QVBoxLayout* BookingSheetParts::section(QVBoxLayout* form, const QString& header, const QString& objectName)
{
    auto* box = new QWidget;
    box->setObjectName(objectName);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(Theme::Space::s));
    if (!header.isEmpty())
        rows->addWidget(text(header, TypeScale::Style::headline, Theme::text()));
    // The form's widget becomes the parent of the box, and the box owns its rows, so deleting the
    // form's content removes the whole section.
    form->addWidget(box);
    return rows;
}

QLabel* BookingSheetParts::text(const QString& content, TypeScale::Style style, const DynamicColor& color,
                                const QString& objectName)
{
    auto* label = new QLabel(content);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

QPushButton* BookingSheetParts::button(const QString& content, const QString& objectName,
                                       std::function<void()> action, const DynamicColor* color)
{
    auto* button = new QPushButton(content);
    button->setObjectName(objectName);
    button->setFlat(true);
    // Its own width, at the leading edge of its row.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    if (color) {
        // The colour is read during this call and the pointer is not kept, so it need not outlive
        // the call.
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, color->current());
        button->setPalette(palette);
    } else {
        // Borderless buttons take the primary colour, as a link does.
        ZazorButtonRoles::set(button, ZazorButtonRole::link);
    }
    // An empty action is allowed and does nothing; calling an empty std::function would throw.
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

QWidget* BookingSheetParts::chipRow(const QList<Chip>& chips)
{
    auto* row = new HorizontalStrip(6, QMargins());
    for (const Chip& chip : chips) {
        auto* widget = new BookingChip(chip.title, chip.look);
        widget->setObjectName(chip.objectName);
        widget->setEnabled(chip.enabled);
        // The action is copied because the list of chips is usually gone by the time of a click. A
        // click on an unlit chip first toggles it on, the handler sets it back to off, and it
        // lights up when the owner rebuilds with the new value. The action comes last, as it may
        // trigger that rebuild.
        QObject::connect(widget, &QAbstractButton::clicked, widget, [widget, action = chip.action] {
            // The chip shows its owner's value, not a toggle of its own.
            widget->setChecked(widget->look().on);
            if (action)
                action();
        });
        row->addWidget(widget);
    }
    return row;
}
