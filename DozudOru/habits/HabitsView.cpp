/*
 * Builds the habits screen as one scrolled column of sections and replaces that column whole when
 * what it lists has changed. Loading and showing are kept apart: tasks ask the model to load, the
 * model's changed signal calls rebuild, and rebuild reads the model afresh. A text signature of
 * the last build decides whether the column is made anew, so state that is missing from it, such
 * as the circles or the language, needs shown_ cleared before rebuild. The section and panel
 * helpers return widgets without a parent, which the column's layout then adopts.
 */
#include "DozudOru/habits/HabitsView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/habits/HabitIconTile.h"
#include "DozudOru/habits/HabitPeople.h"
#include "DozudOru/habits/HabitRowView.h"
#include "DozudOru/habits/HabitSheets.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/habits/SproutView.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/habits/HabitFigures.h"
#include "ZazorKit/habits/HabitIcons.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Habits.h"
#include "l10n/generated/Sync.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::HabitKind;

namespace habits_view {

constexpr int tileSide = 40;

QLabel* sectionTitle(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::textMuted());
    // Set after the label is made, so that the semi-bold font replaces the one the label was
    // given.
    label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    return label;
}

// A row with a line along its bottom edge, as the rows of a card have.
class DividedRow : public QWidget {
public:
    DividedRow(bool divider, QWidget* parent) : QWidget(parent), divider_(divider) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!divider_)
            return;
        QPainter painter(this);
        // The line is one pixel high and lies inside the widget: a row 60 high has it at y = 59.
        // The colour is read at each painting, so a repaint after a theme change picks up the new
        // one.
        painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
    }

private:
    bool divider_;
};

}  // namespace habits_view

// Makes the parts that stay for the life of the screen: the title row, the scroll area and the
// sheets. The sheets belong to the view and not to the column, so a sheet's owner survives when
// rebuild deletes the rows that opened it.
HabitsView::HabitsView(AppData& data, QWidget* parent)
    : Screen(parent),
      data_(data),
      sheets_(new HabitSheets(data, this)),
      title_(ThemedText::label({}, TypeScale::Style::title2, Theme::text())),
      add_(new QPushButton(this)),
      scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("screen.HabitsView"));
    setAutoFillBackground(true);
    title_->setObjectName(QStringLiteral("habits.title"));
    title_->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    add_->setObjectName(QStringLiteral("habits.new"));
    add_->setIcon(SymbolTable::icon(u"plus", Theme::primary()));
    add_->setFlat(true);
    ZazorButtonRoles::set(add_, ZazorButtonRole::plain);
    connect(add_, &QPushButton::clicked, sheets_, &HabitSheets::create);
    // The desktop's form of pulling the list down: the Refresh key reads
    // the habits again.
    auto* refreshKey = new QShortcut(RefreshKey::sequence(), this);
    refreshKey->setObjectName(QStringLiteral("habits.refresh"));
    connect(refreshKey, &QShortcut::activated, this, &HabitsView::load);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(add_);
    scroll_->setObjectName(QStringLiteral("habits.scroll"));
    // The scroll area resizes the column to its viewport, which gives the stretch at the column's
    // end spare height to take up when the list is short.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::l);
    // No bottom margin here: the list scrolls right to the edge, and the column carries its own
    // padding at the end.
    layout->setContentsMargins(pad, int(Theme::Space::s), pad, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addLayout(titleRow);
    layout->addWidget(scroll_, 1);

    // The one way from model to screen. The load tasks do not call rebuild for the habits
    // themselves, they rely on this signal.
    connect(&data_.habits(), &HabitsModel::changed, this, &HabitsView::rebuild);
    // On every appearance and whenever the circles change: the habits, then
    // the circles that name the owners of shared habits.
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard guard) -> QCoro::Task<> {
        // Stands outside the try because the model's load does not throw; a failure is read from
        // the model by rebuild.
        co_await data_.habits().load();
        // The guard is tested after each wait and before members are used again, since the task
        // may have ended while it was suspended.
        if (!guard)
            co_return;
        const ZazorClient client = data_.client();
        // Circles supply only the owners' names. If reading them fails, circles_ keeps its former
        // content and the habits stay on screen as they are.
        try {
            QList<FamilyCircle> circles = co_await client.circles();
            if (!guard)
                co_return;
            circles_ = std::move(circles);
            // The circles are not part of the signature. Without this, rebuild would find the same
            // habits, return early and leave the dashes where the names now belong.
            shown_.clear();
            rebuild();
        } catch (const std::exception&) {
        }
    });
    // The circles' revision serves as the task's id, so the handler below gives the task a new id
    // when that revision moves on. Other revisions do not touch it.
    setTaskId(QStringLiteral("load"), data_.revision(AppData::Revision::circles));
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::circles)
            setTaskId(QStringLiteral("load"), data_.revision(which));
    });
    // The first build happens before any answer has come, so the screen opens with a spinner, the
    // guest's panel or a page the model already holds.
    rebuild();
}

// Serves both the Refresh key and the retry button. It runs under a key of its own, apart from the
// appearance task, and reads the habits without the circles.
void HabitsView::load()
{
    tasks().start(QStringLiteral("retry"), [this](TaskGuard) -> QCoro::Task<> { co_await data_.habits().load(); });
}

// Section titles and figures are translated when their labels are made, and the signature holds no
// trace of the language. Clearing it makes rebuild replace the column even though the habits are
// the same.
void HabitsView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        shown_.clear();
        rebuild();
    }
}

// Sorts the model's habits into lists, sums them up in a signature and returns early if that
// matches the last build. Otherwise it fills a new column and swaps it in. The title and the add
// button's texts are set before the early return, so they are refreshed on each call.
void HabitsView::rebuild()
{
    const HabitsModel& model = data_.habits();
    title_->setText(L10n::Habits::title());
    add_->setAccessibleName(L10n::Habits::new_());
    add_->setToolTip(L10n::Habits::new_());
    QList<HabitsModel::Habit> reduce;
    QList<HabitsModel::Habit> build;
    // Any kind other than build goes to the reduce list, so no active habit is dropped. Both lists
    // keep the model's order.
    for (const HabitsModel::Habit& habit : model.active())
        (habit.kind == HabitKind::build ? build : reduce).append(habit);
    // Without a page this is an empty list, so the signature below can be put together in every
    // state.
    const QList<Components::Schemas::SupportedHabit> supported =
        model.page() ? model.page()->supported : QList<Components::Schemas::SupportedHabit>();
    QList<HabitsModel::Habit> archived = model.archived();

    // The rows follow marks themselves: build anew only when the lists change.
    QStringList signature{!model.enabled() ? QStringLiteral("off")
                          : model.page()   ? QStringLiteral("page")
                          : model.failed() ? QStringLiteral("failed")
                                           : QStringLiteral("loading")};
    // The bar before each list keeps the lists apart. One build habit with id h1, title Tea and
    // icon number 3 gives "page,|,|,h1Tea3,|"; once archived it gives "page,|,|,|,h1Tea3", so the
    // move is noticed although the habit itself is unchanged. A new order within a list changes
    // the text too.
    for (const auto* list : {&reduce, &build, &archived}) {
        signature.append(QStringLiteral("|"));
        for (const HabitsModel::Habit& habit : *list)
            signature.append(habit.id + habit.title + QString::number(int(habit.icon)));
    }
    // Supported habits go in whole, not just by id and title. Their rows are plain labels that do
    // not follow the model, so a new streak, week or stage shows only if it changes the signature.
    for (const Components::Schemas::SupportedHabit& habit : supported)
        signature.append(QString::fromUtf8(JsonWriter::serialize(habit.toJson())));
    const QString shown = signature.join(QLatin1Char(','));
    // The signature starts with a state word and is never empty, so a cleared shown_ cannot match
    // it. The test of column_ covers the time before the first build.
    if (shown == shown_ && column_)
        return;
    shown_ = shown;

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("habits.column"));
    auto* layout = new QVBoxLayout(column);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(0, pad, 0, pad);
    layout->setSpacing(pad);
    // Tested before the page: a disabled model never asks the service, so it would have neither a
    // page nor a failure and would be left with the spinner.
    if (!model.enabled()) {
        layout->addWidget(failure(false));
    } else if (!model.page()) {
        // A failure counts only while there is no page. When a later refresh fails, the page
        // already held stays on screen.
        if (model.failed()) {
            layout->addWidget(failure(true));
        } else {
            auto* spinner = ProgressSpinner::centred(column, 28);
            spinner->setObjectName(QStringLiteral("habits.loading"));
            layout->addWidget(spinner);
        }
    } else {
        // Archived habits are left out of this test on purpose of the layout: with nothing but an
        // archive, the empty panel stands above the archive section.
        if (reduce.isEmpty() && build.isEmpty() && supported.isEmpty())
            layout->addWidget(empty());
        const auto rowsOf = [this](const QList<HabitsModel::Habit>& habits) {
            QList<QWidget*> rows;
            for (int i = 0; i < habits.size(); ++i) {
                // A row is given the model and an id rather than a copy of the habit, which lets
                // it follow marks while this column stays in place.
                auto* row = new HabitRowView(data_.habits(), habits[i].id, false, i < habits.size() - 1);
                connect(row, &HabitRowView::opened, sheets_, &HabitSheets::openCard);
                rows.append(row);
            }
            return rows;
        };
        if (!reduce.isEmpty())
            layout->addWidget(section(QStringLiteral("reduce"), L10n::Habits::Sections::reduce(), rowsOf(reduce)));
        if (!build.isEmpty())
            layout->addWidget(section(QStringLiteral("build"), L10n::Habits::Sections::build(), rowsOf(build)));
        if (!supported.isEmpty()) {
            QList<QWidget*> rows;
            // The divider goes between rows: of three, rows 0 and 1 have one and row 2 has none,
            // and a single row has none.
            for (int i = 0; i < supported.size(); ++i)
                rows.append(supportedRow(supported[i], i < supported.size() - 1));
            layout->addWidget(section(QStringLiteral("supported"), L10n::Habits::Sections::supported(), rows));
        }
        if (!archived.isEmpty()) {
            QList<QWidget*> rows;
            for (const HabitsModel::Habit& habit : archived)
                rows.append(archivedRow(habit));
            layout->addWidget(section(QStringLiteral("archive"), L10n::Habits::Sections::archive(), rows));
        }
    }
    // Takes the spare height below the last section, so a short list stays at the top instead of
    // spreading out.
    layout->addStretch(1);
    // Moved to the new column before the old one is deleted, so it does not point at a deleted
    // widget.
    column_ = column;
    // The old column goes with the scroll area's takeWidget; its rows too.
    delete scroll_->takeWidget();
    scroll_->setWidget(column);
}

// Puts a heading above one card that holds the rows in the order given. The name goes into the
// object name and stays the same in every language, while the title is the translated text on
// screen.
QWidget* HabitsView::section(const QString& name, const QString& title, const QList<QWidget*>& rows)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("habits.section.") + name);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(habits_view::sectionTitle(title));
    auto* card = new IslandCard(block);
    for (QWidget* row : rows)
        card->addWidget(row);
    layout->addWidget(card);
    return block;
}

// One panel for two states. With signedIn it shows the general error and a retry button; without
// it, the guest's line and no button. The icon and the connection hint are common to both.
QWidget* HabitsView::failure(bool signedIn)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("habits.failed"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 40, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    auto* icon = new QLabel(panel);
    // The pixel ratio is the view's own, since the new panel is not in a window yet.
    icon->setPixmap(SymbolTable::pixmap(u"wifi.exclamationmark", 36, Theme::textMuted().current(), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignHCenter);
    // A guest's habits would live on the service, which a guest has no account on.
    QLabel* title = ThemedText::label(signedIn ? L10n::Common::error() : L10n::Guest::line(), TypeScale::Style::headline,
                                      Theme::text());
    QLabel* hint = ThemedText::label(L10n::Sync::requiresConnection(), TypeScale::Style::subheadline, Theme::textMuted());
    hint->setWordWrap(true);
    for (QLabel* label : {title, hint})
        label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(hint);
    if (!signedIn) {
        // Replaces the name set above, so the two states can be told apart. The return comes
        // before the retry button because a load by a disabled model would not reach the service.
        panel->setObjectName(QStringLiteral("habits.noAccount"));
        return panel;
    }
    auto* retry = new QPushButton(L10n::Common::retry(), panel);
    retry->setObjectName(QStringLiteral("habits.retry"));
    ZazorButtonRoles::set(retry, ZazorButtonRole::primary);
    connect(retry, &QPushButton::clicked, this, &HabitsView::load);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    return panel;
}

// Has no button of its own; the plus button in the title row stays on screen and creates the first
// habit.
QWidget* HabitsView::empty()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("habits.empty"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 40, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(new SproutView(HabitMath::Stage::seed, 56, panel), 0, Qt::AlignHCenter);
    QLabel* title = ThemedText::label(L10n::Habits::Empty::title(), TypeScale::Style::headline, Theme::text());
    QLabel* hint = ThemedText::label(L10n::Habits::Empty::hint(), TypeScale::Style::subheadline, Theme::textMuted());
    hint->setWordWrap(true);
    for (QLabel* label : {title, hint}) {
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    return panel;
}

// Builds a fixed picture of the habit as it is now: nothing here is connected to the model, and a
// change arrives as a new row from rebuild.
QWidget* HabitsView::supportedRow(const Components::Schemas::SupportedHabit& habit, bool divider)
{
    auto* row = new habits_view::DividedRow(divider, nullptr);
    row->setObjectName(QStringLiteral("habits.supported.") + habit.id);
    auto* layout = new QHBoxLayout(row);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(pad);
    auto* tile = new HabitIconTile(habits_view::tileSide, row);
    tile->setSymbol(HabitIcons::symbol(habit.icon));
    layout->addWidget(tile);
    // An owner not known by name yet (the circles not loaded, or no circle
    // holds the owner) reads as a dash, in the line and in the title.
    const QString owner = HabitPeople::ownerName(circles_, habit.ownerId);
    // The line starts with the owner and adds the figures that are present. A build habit with a
    // streak of 5 and a week of 2 out of 3 gives three parts; with neither figure the owner stands
    // alone and no separator appears.
    QStringList figures{owner};
    if (habit.streak)
        figures.append(habit.kind == HabitKind::build ? L10n::Habits::Line::streak(*habit.streak)
                                                      : L10n::Habits::Line::without(*habit.streak));
    if (habit.week)
        figures.append(L10n::Habits::Line::week({QString::number(habit.week->used), QString::number(habit.week->limit)}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A habit that comes without a title is named after its owner instead.
    auto* title = new ElidedLabel(
        habit.title.value_or(L10n::Habits::Supported::of(owner)));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), Theme::text());
    title->setObjectName(QStringLiteral("habits.supported.title"));
    auto* line = new ElidedLabel(figures.join(HabitFigures::separator));
    ThemedText::apply(line, TypeScale::Style::caption, Theme::textMuted());
    line->setObjectName(QStringLiteral("habits.supported.line"));
    texts->addWidget(title);
    texts->addWidget(line);
    layout->addLayout(texts, 1);
    // The service's stage and the drawing's stage are separate enums, matched by raw value. A
    // value the drawing does not know falls back to the seed.
    const HabitMath::Stage stage =
        fromRaw<HabitMath::Stage>(Components::Schemas::toRaw(habit.stage)).value_or(HabitMath::Stage::seed);
    layout->addWidget(new SproutView(stage, 32, row));
    return row;
}

// The whole row is one button around an icon and a title, and pressing it opens the habit's card.
QWidget* HabitsView::archivedRow(const Components::Schemas::Habit& habit)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    auto* icon = new QLabel(content);
    ThemedText::symbol(icon, HabitIcons::symbol(habit.icon), TypeScale::Style::body, Theme::textMuted());
    row->addWidget(icon);
    QLabel* title = ThemedText::label(habit.title, TypeScale::Style::body, Theme::textMuted());
    title->setObjectName(QStringLiteral("habits.archived.title"));
    row->addWidget(title, 1);
    // The id is captured by value, because the habit is a reference into a list that is gone when
    // rebuild returns, long before a press.
    PressButton* button = pressButton([this, id = habit.id] { sheets_->openCard(id); }, content);
    button->setObjectName(QStringLiteral("habits.archived.") + habit.id);
    // The title is drawn by a label inside the button, so the button needs the text as its own
    // accessible name.
    button->setAccessibleName(habit.title);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return button;
}
