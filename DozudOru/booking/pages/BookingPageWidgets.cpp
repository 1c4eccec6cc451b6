/*
 * Creates the labels, buttons, bars and chips of the booking pages, each with its style and click
 * handling already set. The link and destructive buttons are a plainButton with a role added.
 * Callbacks are moved into connections that have the widget itself as context, so they are
 * released with it.
 */
#include "DozudOru/booking/pages/BookingPageWidgets.h"

#include "DozudOru/booking/pages/PublicBookingRules.h"
#include "DozudOru/booking/setup/BookingChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/ZazorCard.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace BookingPageWidgets {

QLabel* label(const QString& text, TypeScale::Style style, const DynamicColor& color, QWidget* parent,
              QFont::Weight weight)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Texts may hold characters such as "<"; plain text shows them as they are instead of reading
    // them as markup.
    label->setTextFormat(Qt::PlainText);
    // Normal, the default, stands for the style's own weight, so passing it cannot lighten a style
    // that is heavier by itself.
    ThemedText::apply(label, TypeScale::font(style, weight == QFont::Normal ? TypeScale::weight(style) : weight),
                      color);
    return label;
}

QPushButton* plainButton(const QString& objectName, const QString& text, std::function<void()> clicked,
                         QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Called without a test, so the function must not be empty; chip, in contrast, accepts an
    // empty one.
    QObject::connect(button, &QPushButton::clicked, button, [clicked = std::move(clicked)] { clicked(); });
    return button;
}

QPushButton* linkButton(const QString& objectName, const QString& text, std::function<void()> clicked,
                        QWidget* parent)
{
    QPushButton* button = plainButton(objectName, text, std::move(clicked), parent);
    ZazorButtonRoles::set(button, ZazorButtonRole::link);
    return button;
}

QPushButton* plainDestructiveButton(const QString& objectName, const QString& text, std::function<void()> clicked,
                                    QWidget* parent)
{
    QPushButton* button = plainButton(objectName, text, std::move(clicked), parent);
    ZazorButtonRoles::set(button, ZazorButtonRole::plainDestructive);
    return button;
}

QWidget* progress(const QString& objectName)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(objectName);
    // Equal minimum and maximum of 0 make Qt show a busy indicator instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* card(QWidget* content)
{
    return zazorCard(content);
}

BookingChip* chip(const QString& objectName, const QString& title, bool on, bool struck, std::function<void()> clicked,
                  QWidget* parent)
{
    auto* chip = new BookingChip(title, {.on = on, .struck = struck}, parent);
    chip->setObjectName(objectName);
    // The click asks the model; the model's state decides what shows.
    QObject::connect(chip, &QAbstractButton::clicked, chip, [chip, clicked = std::move(clicked)] {
        // A checkable button flips its checked state before clicked arrives, so this puts back the
        // look it was built with. It comes before the callback, so the chip is not touched
        // afterwards, even if the callback rebuilds the page.
        chip->setChecked(chip->look().on);
        if (clicked)
            clicked();
    });
    return chip;
}

}  // namespace BookingPageWidgets
