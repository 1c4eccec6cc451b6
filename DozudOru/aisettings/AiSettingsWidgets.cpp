/*
 * Builds the plain widgets the AI settings screens are put together from and returns them to the
 * caller to place in a layout. A section is made with two inner columns, which rows() and footer()
 * later find again by their object names, so a caller creates the section first and fills it
 * afterwards. Labels here come from text(), choiceRow() extends rowButton(), and the two special
 * buttons extend button(). Nothing is remembered between calls, so a screen shows new state by
 * building new widgets.
 */
#include "DozudOru/aisettings/AiSettingsWidgets.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ai_settings_widgets {

constexpr int symbolSize = 14;

// Giving the parent to the constructor installs the layout on it, which is what lets rows() and
// footer() reach it again through layout(). The zero margins keep nested columns from indenting
// their content step by step.
QVBoxLayout* column(QWidget* parent, double spacing)
{
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    // The spacing is cut to whole pixels, so 6.5 would become 6.
    layout->setSpacing(int(spacing));
    return layout;
}

// A symbol drawn in its token's colour of the moment, never clicked.
QToolButton* symbol(const QString& name, const DynamicColor& colour)
{
    auto* mark = new QToolButton;
    mark->setIcon(SymbolTable::icon(name, colour));
    mark->setIconSize(QSize(symbolSize, symbolSize));
    mark->setAutoRaise(true);
    mark->setFocusPolicy(Qt::NoFocus);
    // Mouse events go through to the widget below, so a press on the symbol inside a row button
    // still presses the row.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setAccessibleName(QString());
    return mark;
}

}  // namespace ai_settings_widgets

namespace AiSettingsWidgets {

// Lays out header, rows and footer from top to bottom. The header and footer texts are optional,
// while the rows and footer columns are made in every case.
QWidget* section(const QString& name, const QString& header, const QString& footer)
{
    using namespace ai_settings_widgets;
    auto* box = new QWidget;
    box->setObjectName(name);
    // A section keeps the height its rows need: a long form scrolls rather
    // than squeezing them.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QVBoxLayout* outer = column(box, Theme::Space::xs);
    // Replaces the zero margins column() has just set, so that sections stacked above each other
    // keep a gap.
    outer->setContentsMargins(0, int(Theme::Space::s), 0, int(Theme::Space::s));
    if (!header.isEmpty())
        outer->addWidget(text(name + QStringLiteral(".header"), header, TypeScale::Style::footnote, Theme::textMuted()));
    auto* body = new QWidget(box);
    // This name and "footer" below are the keys rows() and footer() search for. Changing one here
    // without the other leaves the lookup with no widget to ask for its layout.
    body->setObjectName(QStringLiteral("rows"));
    column(body, Theme::Space::s);
    outer->addWidget(body);
    // Made even when no footer text is given, so that footer() has a layout to return for lines
    // added later.
    auto* foot = new QWidget(box);
    foot->setObjectName(QStringLiteral("footer"));
    column(foot, Theme::Space::xs);
    outer->addWidget(foot);
    // The call below needs its namespace in front, because the string parameter hides the function
    // of the same name.
    if (!footer.isEmpty())
        AiSettingsWidgets::footer(box)->addWidget(
            text(name + QStringLiteral(".footer"), footer, TypeScale::Style::footnote, Theme::textMuted()));
    return box;
}

// Works only on a widget made by section(): the result of the search is used without a null check.
// The search goes through nested widgets too, so content placed in a section should not take the
// names "rows" or "footer".
QVBoxLayout* rows(QWidget* section)
{
    return qobject_cast<QVBoxLayout*>(section->findChild<QWidget*>(QStringLiteral("rows"))->layout());
}

// Has the same precondition as rows(). Lines added to this layout come after the text given to
// section(), if there was one.
QVBoxLayout* footer(QWidget* section)
{
    return qobject_cast<QVBoxLayout*>(section->findChild<QWidget*>(QStringLiteral("footer"))->layout());
}

QLabel* text(const QString& name, const QString& text, TypeScale::Style style, const DynamicColor& colour)
{
    QLabel* label = ThemedText::label(text, style, colour);
    label->setObjectName(name);
    // With plain text, markup characters in a name or message are shown as typed: "<b>" appears as
    // those three characters.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* symbolLine(const QString& name, const QString& symbol, const QString& text, TypeScale::Style style,
                    const DynamicColor& colour)
{
    auto* line = new QWidget;
    line->setObjectName(name);
    line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    // Aligned to the top, the symbol stays beside the first line when the text takes several.
    layout->addWidget(ai_settings_widgets::symbol(symbol, colour), 0, Qt::AlignTop);
    layout->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".text"), text, style, colour), 1);
    return line;
}

QWidget* valueLine(const QString& name, const QString& text)
{
    auto* line = new QWidget;
    line->setObjectName(name);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    QLabel* value = AiSettingsWidgets::text(name + QStringLiteral(".text"), text, TypeScale::Style::body,
                                            Theme::textMuted());
    // The label takes all the spare width, so its text must be aligned right to end next to the
    // chevron.
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(value, 1);
    layout->addWidget(ai_settings_widgets::symbol(QStringLiteral("chevron.right"), Theme::textMuted()));
    return line;
}

QPushButton* rowButton(const QString& name, const QString& text, const QString& symbol, bool leads,
                       std::function<void()> pressed)
{
    // The text lies in a label at the leading edge; the button under it
    // takes the clicks of the whole row.
    auto* row = new QPushButton;
    row->setObjectName(name);
    row->setAccessibleName(text);
    row->setFlat(true);
    row->setMinimumHeight(NativeLayout::rowMinHeight);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
    layout->setSpacing(int(Theme::Space::s));
    // The order of adding is the order on screen: symbol, title with all the spare width, chevron.
    if (!symbol.isEmpty())
        layout->addWidget(ai_settings_widgets::symbol(symbol, Theme::primary()));
    QLabel* label = AiSettingsWidgets::text(name + QStringLiteral(".title"), text, TypeScale::Style::body, Theme::text());
    // Without this the label would be the widget under the pointer over most of the row, instead
    // of the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);
    if (leads)
        layout->addWidget(ai_settings_widgets::symbol(QStringLiteral("chevron.right"), Theme::textMuted()));
    // The button has no text of its own, so its own size hint knows nothing of the label. The
    // height is measured here, once title and symbols are in the layout: a content height of 52
    // over a minimum of 40 gives 52, and one of 30 gives 40.
    row->setMinimumHeight(std::max(NativeLayout::rowMinHeight, layout->sizeHint().height()));
    // The callback is moved into the connection and lives as long as the row. It is called
    // unchecked, so callers must pass a function that is not empty.
    QObject::connect(row, &QPushButton::clicked, row, [pressed = std::move(pressed)] { pressed(); });
    return row;
}

QPushButton* choiceRow(const QString& name, const QString& text, bool chosen, std::function<void()> pressed)
{
    QPushButton* row = rowButton(name, text, QString(), false, std::move(pressed));
    if (chosen) {
        QWidget* mark = ai_settings_widgets::symbol(QStringLiteral("checkmark"), Theme::primary());
        mark->setObjectName(name + QStringLiteral(".checkmark"));
        // The title already takes the spare width, so a widget added after it lands at the
        // trailing edge.
        row->layout()->addWidget(mark);
    }
    // Must come before setChecked(), which has no effect on a button that is not checkable.
    // Setting the state in code emits no clicked signal, so the callback does not run here.
    row->setCheckable(true);
    row->setChecked(chosen);
    return row;
}

// The common base of borderlessButton() and destructiveButton(), which differ from it only in the
// role they set. As in rowButton(), the callback must not be empty.
QPushButton* button(const QString& name, const QString& text, std::function<void()> pressed)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMinimumHeight(NativeLayout::rowMinHeight);
    QObject::connect(button, &QPushButton::clicked, button, [pressed = std::move(pressed)] { pressed(); });
    return button;
}

QPushButton* borderlessButton(const QString& name, const QString& text, std::function<void()> pressed)
{
    QPushButton* made = button(name, text, std::move(pressed));
    ZazorButtonRoles::set(made, ZazorButtonRole::link);
    return made;
}

QPushButton* destructiveButton(const QString& name, const QString& text, std::function<void()> pressed)
{
    QPushButton* made = button(name, text, std::move(pressed));
    ZazorButtonRoles::set(made, ZazorButtonRole::plainDestructive);
    return made;
}

}  // namespace AiSettingsWidgets
