/*
 * Makes the titles, texts and text buttons of the Today sections. The functions keep no state:
 * each returns a new widget as a plain pointer and leaves its deletion to the Qt parent. A title
 * from header() carries its own space above, which headerRow() moves to the row it builds around
 * it.
 */
#include "DozudOru/today/TodaySectionParts.h"

#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

QLabel* TodaySectionParts::header(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::headline), Theme::text());
    label->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    return label;
}

QWidget* TodaySectionParts::headerRow(QLabel* header, QWidget* trailing, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // The top margin is read before the next line clears it: a top of 8 ends as 8 on the row and 0
    // on the title, while the other order would give 0 on both.
    layout->setContentsMargins(0, header->contentsMargins().top(), 0, 0);
    header->setContentsMargins(0, 0, 0, 0);
    header->setParent(row);
    layout->addWidget(header, 1, Qt::AlignVCenter);
    // Without a control the title stands alone on the row.
    if (trailing) {
        trailing->setParent(row);
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

QLabel* TodaySectionParts::text(const QString& text, TypeScale::Style style, const DynamicColor& color,
                                QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

QPushButton* TodaySectionParts::link(const QString& objectName, const QString& text, const DynamicColor& color,
                                     TypeScale::Style style, std::function<void()> action, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(TypeScale::font(style));
    QPalette palette = button->palette();
    // The colour is resolved once, so the button keeps it until its palette is set again.
    palette.setColor(QPalette::ButtonText, color.current());
    button->setPalette(palette);
    // `action` is called unchecked: an empty std::function would throw at the click.
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

PressButton* TodaySectionParts::pressLink(const QString& objectName, const QString& text, std::function<void()> action,
                                          QWidget* parent)
{
    PressButton* button = pressText(text, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), Theme::primary(),
                                    std::move(action), parent);
    button->setObjectName(objectName);
    return button;
}
