#include "DozudOru/goals/GoalStepRow.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Common.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

GoalStepRow::GoalStepRow(const QString& title, const QString& island, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent)
{
    // Above and below the texts, room for the selection's tint; at the
    // sides none, so that the titles line up with the form's headings.
    const int inset = int(Theme::Space::xs);
    auto* texts = new QVBoxLayout(this);
    texts->setContentsMargins(0, inset, 0, inset);
    texts->setSpacing(2);
    auto* titleLabel = new ElidedLabel(title);
    titleLabel->setObjectName(QStringLiteral("goalForm.step.title"));
    ThemedText::apply(titleLabel, TypeScale::Style::body, Theme::text());
    auto* islandLabel = new ElidedLabel(island);
    islandLabel->setObjectName(QStringLiteral("goalForm.step.island"));
    ThemedText::apply(islandLabel, TypeScale::Style::caption, Theme::textMuted());
    texts->addWidget(titleLabel);
    texts->addWidget(islandLabel);

    // The list's delete action, in its desktop forms: a mouse has no swipe,
    // so it is the row's right-click entry, and a list's selected row is
    // deleted with the Delete key, as in every list of the desktop.
    ActionMenu::setContextActions(
        this, {MenuAction(QStringLiteral("goalForm.step.delete"), L10n::Common::delete_(), std::move(onDelete))
                   .withDestructive()});
    QAction* remove = ActionMenu::find(this, QStringLiteral("goalForm.step.delete"));
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    setFocusPolicy(Qt::StrongFocus);
}

void GoalStepRow::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The selected row's tint, as the sidebar marks its chosen row.
    QColor fill = Theme::primary().current();
    fill.setAlphaF(0.18);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), Theme::Space::s, Theme::Space::s);
}

void GoalStepRow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void GoalStepRow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
