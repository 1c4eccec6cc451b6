/*
 * Shows one island's goals as a small section that is rebuilt whole whenever the shared
 * GoalsModel, the circles or the language change. Being shown starts load(), which reloads the
 * model and then fetches the circles for the rows. The goals are not kept here: rebuild() asks the
 * model for those of spaceId_ each time. When the model is disabled the constructor stops early,
 * and the event handlers check enabled() so that nothing is built or loaded later.
 */
#include "DozudOru/goals/IslandGoalsSection.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/goals/GoalCardRow.h"
#include "DozudOru/goals/GoalSheets.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Goals.h"

#include <QtCore/QEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace island_goals_section {

PressButton* link(const QString& text, const QString& name, std::function<void()> action)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::footnote, Theme::primary());
    label->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    label->setWordWrap(false);
    PressButton* button = pressButton(std::move(action), label);
    button->setObjectName(name);
    // The text sits in a label inside the button, so the button is given it as its accessible name
    // too.
    button->setAccessibleName(text);
    return button;
}

}  // namespace island_goals_section

IslandGoalsSection::IslandGoalsSection(AppData& data, QString spaceId, QWidget* parent)
    : QWidget(parent), data_(data), spaceId_(std::move(spaceId)), tasks_(new KeyedTasks(this)),
      layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("islandGoals"));
    layout_->setContentsMargins(0, 0, 0, 0);
    if (!data_.goals().enabled()) {
        // An explicit hide() keeps the section hidden when its parent is shown. Leaving here means
        // no sheets, content or connections exist: sheets() returns null, and rebuild(), which
        // needs sheets_, must not be reached.
        hide();
        return;
    }
    sheets_ = new GoalSheets(data_, this);
    connect(&data_.goals(), &GoalsModel::changed, this, &IslandGoalsSection::refresh);
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        // A hidden section skips the reload, as its next showEvent() loads anyway.
        if (which == AppData::Revision::circles && isVisible())
            load();
    });
    rebuild();
}

void IslandGoalsSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only a show made by the application itself reloads.
    if (!event->spontaneous() && data_.goals().enabled())
        load();
}

void IslandGoalsSection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && data_.goals().enabled())
        refresh();
}

void IslandGoalsSection::load()
{
    // The whole open list through the shared model, then the circles.
    tasks_->start(QStringLiteral("load"), [this](TaskGuard guard) -> QCoro::Task<> {
        // A failed load is kept in the model and does not throw, so the circles are still fetched.
        // The model's changed signal redraws the goals before the circles arrive, and the
        // refresh() below redraws them with the new circles.
        co_await data_.goals().load();
        if (!guard)
            co_return;
        const ZazorClient client = data_.client();
        try {
            QList<FamilyCircle> circles = co_await client.circles();
            if (!guard)
                co_return;
            circles_ = std::move(circles);
            refresh();
        } catch (const std::exception&) {
        }
    });
}

void IslandGoalsSection::refresh()
{
    // Built again from the event loop: a change may come from a click on a
    // control that the rebuild replaces.
    if (refreshPending_)
        return;
    // Set until the queued call runs, so several signals in a row lead to one rebuild.
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        refreshPending_ = false;
        rebuild();
    }, Qt::QueuedConnection);
}

void IslandGoalsSection::rebuild()
{
    // Null on the first build, which delete accepts. Deleting a widget also takes it out of
    // layout_, so the new content can simply be added at the end.
    delete content_;
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* header = new QHBoxLayout;
    header->setSpacing(int(Theme::Space::s));
    auto* icon = new QLabel(content_);
    icon->setPixmap(SymbolTable::pixmap(u"scope", TypeScale::size(TypeScale::Style::headline), Theme::text().current(),
                                        devicePixelRatioF()));
    header->addWidget(icon);
    QLabel* title = ThemedText::label(L10n::Goals::island(), TypeScale::Style::headline, Theme::text());
    title->setWordWrap(false);
    title->setObjectName(QStringLiteral("islandGoals.title"));
    header->addWidget(title);
    header->addStretch(1);
    AppRouter* router = &data_.router();
    header->addWidget(island_goals_section::link(L10n::Goals::all(), QStringLiteral("islandGoals.all"),
                                                 [router] { router->open(Route::goals()); }));
    // This action needs the section itself for sheets_ and spaceId_, which starts the new goal on
    // this island; the link before it needs only the router.
    header->addWidget(island_goals_section::link(QStringLiteral("+ ") + L10n::Goals::new_(),
                                                 QStringLiteral("islandGoals.new"),
                                                 [this] { sheets_->create(spaceId_); }));
    column->addLayout(header);
    const QList<GoalsModel::Goal> goals = data_.goals().goals(spaceId_);
    if (!goals.isEmpty()) {
        auto* card = new IslandCard(content_);
        card->setObjectName(QStringLiteral("islandGoals.list"));
        // The flag is true for each row but the last, so a single goal gets false.
        for (int i = 0; i < goals.size(); ++i)
            card->addWidget(new GoalCardRow(goals[i], circles_, i < goals.size() - 1,
                                            [router, id = goals[i].id] { router->open(Route::goal(id)); }));
        column->addWidget(card);
    }
    layout_->addWidget(content_);
}
