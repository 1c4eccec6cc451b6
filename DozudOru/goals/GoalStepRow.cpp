#include "DozudOru/goals/GoalStepRow.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

GoalStepRow::GoalStepRow(const QString& title, const QString& island, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent)
{
    // Above and below the texts, room for the focus frame; at the sides
    // none, so that the titles line up with the form's headings.
    const int inset = int(Theme::Space::xs);
    auto* texts = new QVBoxLayout(this);
    texts->setContentsMargins(0, inset, 0, inset);
    texts->setSpacing(2);
    QLabel* titleLabel = ThemedText::label(title, TypeScale::Style::body, Theme::text());
    titleLabel->setObjectName(QStringLiteral("goalForm.step.title"));
    QLabel* islandLabel = ThemedText::label(island, TypeScale::Style::caption, Theme::textMuted());
    islandLabel->setObjectName(QStringLiteral("goalForm.step.island"));
    texts->addWidget(titleLabel);
    texts->addWidget(islandLabel);
    // A screen reader tells one step from another by its title and island.
    setAccessibleName(title);
    setAccessibleDescription(island);

    // The list's delete action: a mouse has no swipe, so it is the row's
    // right-click entry. A click selects nothing; Tab reaches the row so
    // that the menu key opens the same menu.
    ActionMenu::setContextActions(
        this, {MenuAction(QStringLiteral("goalForm.step.delete"), L10n::Common::delete_(), std::move(onDelete))
                   .withDestructive()});
    setFocusPolicy(Qt::TabFocus);
}

void GoalStepRow::paintEvent(QPaintEvent*)
{
    // The labels draw the row; the row shows that Tab reached it.
    FocusRing::paint(*this, Theme::Radius::control / 2 + 1);
}
