/*
 * Builds the today tile once from a snapshot, with a separate builder for each size and the
 * signed-out view when there is no snapshot. Small picks a single task and tries a full layout
 * before a compact one; medium shows a fixed number of lines; large asks pickLarge for ever
 * shorter selections until the list fits. The builders create everything in memory, measure it and
 * discard what is too tall. Buttons hold copies of their entry and write through intents to the
 * shared widget folder, while links open the program.
 */
#include "DozudOruWidgets/views/TodayWidgetView.h"

#include "DozudOruWidgets/art/IslandArt.h"
#include "DozudOruWidgets/art/VovuvadoArt.h"
#include "DozudOruWidgets/art/WidgetArt.h"
#include "DozudOruWidgets/art/WidgetLinks.h"
#include "DozudOruWidgets/art/WidgetPalette.h"
#include "DozudOruWidgets/intents/ItemIntent.h"
#include "DozudOruWidgets/views/HabitLine.h"
#include "DozudOruWidgets/views/ProgressRing.h"
#include "DozudOruWidgets/views/SignedOutView.h"
#include "DozudOruWidgets/views/TaskLine.h"
#include "DozudOruWidgets/views/WidgetButton.h"
#include "DozudOruWidgets/views/WidgetFill.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "DozudOruWidgets/views/WidgetText.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/tasks/HabitMath.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ZazorTokens.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QTimeZone>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using L10n::Argument;
using Style = TypeScale::Style;

namespace {

// Functions rather than constants, so the theme's current colour is read at each use and not once
// at program start.
QColor text() { return Theme::text().current(); }
QColor muted() { return Theme::textMuted().current(); }

QString ofText(const WidgetSnapshot& s)
{
    // Uses the snapshot's counts and not the lengths of its lists, which may hold fewer tasks.
    return L10n::string(QStringLiteral("widgets.today.of"), {{QStringLiteral("done"), Argument::number(s.doneTodayCount())},
                                                            {QStringLiteral("total"), Argument::number(s.total())}});
}

QString leftText(qsizetype n)
{
    // The callers that use this print the number themselves in front of it; here n lets the text
    // choose the wording that goes with the number.
    return L10n::string(QStringLiteral("widgets.today.left"), {{QStringLiteral("n"), Argument::number(n)}});
}

QString moreText(int n)
{
    return L10n::string(QStringLiteral("widgets.today.more"), {{QStringLiteral("n"), Argument::number(n)}});
}

WidgetButton* laterButton(const WidgetSnapshot::Entry& e, const QColor& fill, const QColor& ink, int radius, int padX,
                          int padY)
{
    WidgetButton::Look look{fill, ink, radius, padX, padY, TypeScale::font(Style::caption, QFont::Bold)};
    // The entry is captured by value since the button outlives the snapshot reference. The version
    // goes along with the id, so the intent knows which state of the task the tile was showing.
    auto* button = new WidgetButton(L10n::string(QStringLiteral("widgets.actions.later")), look, [e] {
        MoveToMorningIntent(e.id, e.ownerId, e.version).perform(WidgetShared::folder());
    });
    button->setObjectName(QStringLiteral("later-") + e.id);
    // As with ticking, moving a task needs an owner; without one the button stays visible but
    // disabled.
    button->setEnabled(e.ownerId.has_value());
    return button;
}

// A panel painted in one colour with rounded corners.
class Tinted : public QWidget {
public:
    // The fill is also declared to WidgetFill, so the painted colour and the declared one come
    // from the same argument and cannot drift apart.
    Tinted(const QColor& fill, int radius) : fill_(fill), radius_(radius) { WidgetFill::declare(this, fill); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius_, radius_);
        painter.fillPath(path, fill_);
    }

private:
    QColor fill_;
    int radius_;
};

QWidget* overdueBox(const WidgetSnapshot::Entry& e)
{
    // Created without a parent: the layout that the caller adds it to takes it over, with
    // everything inside.
    auto* box = new Tinted(ZazorTokens::dangerSubtle().current(), 14);
    box->setObjectName(QStringLiteral("overdueBox"));
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(9, 9, 9, 9);
    stack->setSpacing(7);
    stack->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.today.overdue")).toUpper(), Style::caption2,
                                       QFont::Bold, Theme::danger().current()));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new TaskLine(e, true), 1);
    // The button depends on the snapshot's permission, and a missing value counts as a refusal.
    if (e.canMoveToMorning.value_or(false))
        row->addWidget(laterButton(e, Theme::primary().current(), Theme::primaryForeground().current(), 10, 10, 6));
    stack->addLayout(row);
    return box;
}

}  // namespace

TodayWidgetView::TodayWidgetView(const ZazorEntry& entry, WidgetFamily family, QWidget* parent)
    : WidgetFace(family, Theme::surface().current(), parent)
{
    // The builders dereference the snapshot, so this case has to leave the constructor before the
    // switch.
    if (!entry.snapshot) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SignedOutView(text()));
        return;
    }
    switch (family) {
    case WidgetFamily::small: buildSmall(*entry.snapshot); break;
    case WidgetFamily::medium: buildMedium(*entry.snapshot); break;
    // Only the large tile is given the entry's date, for its header and for the day key of its
    // habits.
    case WidgetFamily::large: buildLarge(*entry.snapshot, entry.date); break;
    }
}

std::optional<WidgetSnapshot::Entry> TodayWidgetView::smallTask(const WidgetSnapshot& snapshot)
{
    // A task that is not overdue wins even when it comes later in the list: from an overdue A
    // followed by B, B is chosen. A is returned only when everything open is overdue, and an empty
    // list gives no task, which leads to the all-done face.
    for (const WidgetSnapshot::Entry& e : snapshot.open)
        if (!e.overdue)
            return e;
    if (snapshot.open.isEmpty())
        return std::nullopt;
    return snapshot.open.first();
}

void TodayWidgetView::buildSmall(const WidgetSnapshot& snapshot)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    const std::optional<WidgetSnapshot::Entry> task = smallTask(snapshot);
    // With no task, or an id that yields no link, no target is set on the tile here.
    if (task)
        if (const std::optional<QUrl> link = WidgetLinks::item(task->id))
            WidgetLinkTarget::set(this, *link);
    // The full layout where it fits the tile, else the compact one (long
    // titles, long texts of a language, large type).
    QWidget* full = smallFull(snapshot, task);
    const int room = height() - 2 * WidgetFamilies::padding;
    const int across = width() - 2 * WidgetFamilies::padding;
    full->setFixedWidth(across);
    // Wrapped labels grow taller as they get narrower, so the height is asked for at the tile's
    // inner width; the plain size hint serves only when nothing in the content depends on width.
    const int needed = full->hasHeightForWidth() ? full->heightForWidth(across) : full->sizeHint().height();
    if (needed <= room) {
        // The object name records which of the three faces was chosen: full with a task, full
        // without one, or compact.
        setObjectName(task ? QStringLiteral("todaySmall") : QStringLiteral("todayAllDone"));
        stack->addWidget(full);
    } else {
        // The content is still without a parent here, so it must be deleted by hand before the
        // compact one takes its place.
        delete full;
        setObjectName(QStringLiteral("todaySmallCompact"));
        stack->addWidget(smallCompact(task));
    }
    stack->addStretch(1);
}

// Returns content without a parent, because the caller may throw it away after measuring. Header
// and ring are the same with and without a task; only the part below them differs.
QWidget* TodayWidgetView::smallFull(const WidgetSnapshot& snapshot, const std::optional<WidgetSnapshot::Entry>& task)
{
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.today.title")), Style::footnote, QFont::Bold,
                                        text()), 1, Qt::AlignTop);
    auto* ring = new ProgressRing(int(snapshot.doneTodayCount()), snapshot.total(), 4);
    ring->setFixedSize(30, 30);
    header->addWidget(ring, 0, Qt::AlignTop);
    stack->addLayout(header);
    // With no task the mascot and two lines of text fill the tile, and there is nothing to tick.
    if (!task) {
        stack->addWidget(new VovuvadoArt(34, true));
        stack->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.today.allDone")), Style::subheadline,
                                           QFont::Bold, text()));
        stack->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.today.sleeping")), Style::caption2,
                                           QFont::Normal, muted(), 2));
        return content;
    }
    auto* count = new QHBoxLayout;
    count->setSpacing(5);
    QLabel* number = WidgetText::label(QString::number(snapshot.openCount()), TypeScale::system(28, QFont::Bold), text());
    // The number keeps its own width: the words get all the rest.
    number->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    count->addWidget(number, 0, Qt::AlignBottom);
    // The words take the rest of the row, on a second line where a
    // language's words ("дела осталось") are longer than that.
    const QString left = leftText(snapshot.openCount());
    const QFont caption = TypeScale::font(Style::caption);
    // Worked out from the family's nominal size, because the content has not been laid out yet and
    // its own width means nothing. What remains after padding, number and spacing belongs to the
    // words.
    const int room = WidgetFamilies::size(WidgetFamily::small).width() - 2 * WidgetFamilies::padding
                     - number->sizeHint().width() - count->spacing();
    const int wordsWidth = QFontMetrics(caption).horizontalAdvance(left);
    QLabel* words = WidgetText::label(left, caption, muted(), wordsWidth <= room ? 1 : 2);
    // The 2 extra pixels keep the text from being cut by rounding, and the cap keeps the row
    // within the tile. With a room of 100, words 90 wide get one line and a minimum of 92; words
    // 130 wide get two lines and a minimum of 100.
    words->setMinimumWidth(std::min(wordsWidth + 2, room));
    count->addWidget(words, 1, Qt::AlignBottom);
    stack->addLayout(count);
    auto* row = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(WidgetText::label(task->title, Style::footnote, QFont::DemiBold, text(), 2));
    // A task without a due text leaves this line out, which also lowers the height measured by
    // buildSmall.
    if (const std::optional<QString> due = WidgetArt::dueText(*task))
        lines->addWidget(WidgetText::label(*due, Style::caption2, QFont::Normal, muted()));
    row->addLayout(lines, 1);
    // The task is a reference to a local of buildSmall, gone once the tile is built, so the
    // button's lambda needs an entry of its own.
    const WidgetSnapshot::Entry e = *task;
    WidgetButton::Look look{Qt::transparent, text(), 22, 0, 0, TypeScale::font(Style::title2)};
    auto* tick = new WidgetButton(QString(), look, [e] {
        CompleteItemIntent(e.id, e.ownerId, e.version).perform(WidgetShared::folder());
    });
    tick->setObjectName(QStringLiteral("tick-") + e.id);
    tick->setIcon(SymbolTable::pixmap(u"checkmark.circle", 26, text(), 2.0));
    tick->setIconSize(QSize(26, 26));
    // The button is larger than its 26-point icon to give a finger or pointer more to hit.
    tick->setFixedSize(44, 44);
    // An icon alone says nothing to a screen reader, so the name carries the title of the task.
    tick->setAccessibleName(L10n::string(QStringLiteral("widgets.today.tick"),
                                         {{QStringLiteral("title"), Argument::text(e.title)}}));
    tick->setEnabled(e.ownerId.has_value());
    row->addWidget(tick);
    stack->addLayout(row);
    return content;
}

QWidget* TodayWidgetView::smallCompact(const std::optional<WidgetSnapshot::Entry>& task)
{
    // Without a task there is nothing to press, so a plain label is returned in place of a button.
    if (!task)
        return WidgetText::label(L10n::string(QStringLiteral("widgets.today.allDone")), Style::footnote, QFont::Normal,
                                 text(), 2);
    const WidgetSnapshot::Entry e = *task;
    WidgetButton::Look look{Qt::transparent, text(), 12, 0, 0, TypeScale::font(Style::footnote)};
    // Here the title itself is the tick button: pressing it completes the task and does not open
    // it. This saves the separate title line and icon column of the full layout.
    auto* tick = new WidgetButton(e.title, look, [e] {
        CompleteItemIntent(e.id, e.ownerId, e.version).perform(WidgetShared::folder());
    });
    tick->setObjectName(QStringLiteral("tick-") + e.id);
    tick->setIcon(SymbolTable::pixmap(u"checkmark.circle", 18, text(), 2.0));
    tick->setIconSize(QSize(18, 18));
    tick->setMinimumHeight(44);
    tick->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Replaces the visible title as the spoken name, since the title alone would not tell that a
    // press completes the task.
    tick->setAccessibleName(L10n::string(QStringLiteral("widgets.today.tick"),
                                         {{QStringLiteral("title"), Argument::text(e.title)}}));
    tick->setEnabled(e.ownerId.has_value());
    return tick;
}

QList<WidgetSnapshot::Entry> TodayWidgetView::mediumLines(const WidgetSnapshot& snapshot)
{
    // A habit row takes the place of the third task, so this test must agree with the one in
    // buildMedium that adds the row.
    const bool habit = snapshot.habits && !snapshot.habits->isEmpty();
    // Open tasks come before finished ones, which only fill the lines left over. With one open
    // task, four done and a habit, the result is the open one and the first done one; mid copes
    // with shorter lists.
    return (snapshot.open + snapshot.doneToday).mid(0, habit ? 2 : 3);
}

void TodayWidgetView::buildMedium(const WidgetSnapshot& snapshot)
{
    setObjectName(QStringLiteral("todayMedium"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* panel = new Tinted(WidgetPalette::sky, 14);
    panel->setFixedWidth(104);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(new IslandArt(snapshot.island, QRect(20, 20, 90, 100)));
    row->addWidget(panel);

    auto* stack = new QVBoxLayout;
    stack->setSpacing(7);
    auto* header = new QHBoxLayout;
    header->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.today.title")), Style::subheadline,
                                        QFont::Bold, text()), 0, Qt::AlignBottom);
    header->addWidget(WidgetText::label(ofText(snapshot), Style::caption, QFont::Normal, muted()), 1, Qt::AlignBottom);
    stack->addLayout(header);
    const QList<WidgetSnapshot::Entry> lines = mediumLines(snapshot);
    // Reached when nothing is open and nothing was done today; the loop below then adds no rows.
    if (lines.isEmpty()) {
        stack->addStretch(1);
        stack->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.today.nothing")), Style::footnote,
                                           QFont::Normal, muted()));
    }
    for (const WidgetSnapshot::Entry& e : lines)
        stack->addWidget(new TaskLine(e, false));
    stack->addStretch(1);
    // The space under the tasks holds either one compact habit or the count of further tasks, not
    // both. The count is reached only without habits, when mediumLines allows three lines, so 4
    // open tasks read as 1 more and 3 or fewer show no text.
    if (snapshot.habits && !snapshot.habits->isEmpty())
        stack->addWidget(new HabitLine(snapshot.habits->first(),
                                       HabitMath::today(QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone()),
                                       true));
    else if (snapshot.openCount() >= 4)
        stack->addWidget(WidgetText::label(moreText(int(snapshot.openCount()) - 3), Style::caption2, QFont::Normal,
                                           muted()));
    row->addLayout(stack, 1);
}

TodayWidgetView::LargePick TodayWidgetView::pickLarge(const WidgetSnapshot& s, int limit)
{
    // Fills at most limit rows in the order overdue, open, habits, done, each group taking what
    // the earlier ones left. With limit 6, two overdue, three other open tasks, three habits and
    // four done, it takes 1 overdue and 3 open, which leaves 2 slots for 2 habits and none for
    // done. Of 5 + 4 + 3 = 12 items 6 are taken, so more is 6.
    LargePick pick;
    for (const WidgetSnapshot::Entry& e : s.open)
        (e.overdue ? pick.overdue : pick.open) << e;
    // At most one overdue task gets its tall box; the others are not moved to the open group but
    // are counted in more. The min also makes limit 0 yield none.
    pick.overdue = pick.overdue.mid(0, std::min(limit, 1));
    pick.open = pick.open.mid(0, limit - int(pick.overdue.size()));
    // Cannot fall below zero, as the two groups above were cut to fit the limit.
    const int slots = limit - int(pick.overdue.size()) - int(pick.open.size());
    const QList<WidgetSnapshot::Habit> habits = s.habits.value_or(QList<WidgetSnapshot::Habit>{});
    // Three bounds apply: the habits there are, two at most, and the free slots.
    pick.habits = habits.mid(0, std::min<qsizetype>(std::min<qsizetype>(habits.size(), 2), slots));
    pick.done = s.doneToday.mid(0, slots - int(pick.habits.size()));
    // The snapshot lists only the first tasks; its counts hold them all.
    pick.more = int(s.openCount() + s.doneTodayCount() + habits.size() - pick.overdue.size() - pick.open.size()
                    - pick.habits.size() - pick.done.size());
    return pick;
}

void TodayWidgetView::buildLarge(const WidgetSnapshot& snapshot, const QDateTime& date)
{
    setObjectName(QStringLiteral("todayLarge"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.today.title")), Style::headline,
                                        WidgetText::regular(Style::headline), text()));
    // The heading uses the entry's date in local time, so it names the day the tile stands for.
    const QString day = L10n::Formatter().weekdayDayMonth(date.toLocalTime().date(), L10n::Formatter::Length::abbreviated,
                                                          L10n::Formatter::Length::full);
    titles->addWidget(WidgetText::label(day + QStringLiteral(" · ") + ofText(snapshot), Style::caption, QFont::Normal,
                                        muted()));
    header->addLayout(titles, 1);
    // The outlined chip exists only when the snapshot carries an energy value; a value of 0 still
    // shows.
    if (snapshot.energy) {
        auto* chip = new RoundedFill(std::nullopt, 11);
        chip->setOutline(Theme::border());
        auto* chipLayout = new QHBoxLayout(chip);
        chipLayout->setContentsMargins(8, 4, 8, 4);
        QLabel* energy = WidgetText::label(QStringLiteral("⚡ ") + QString::number(*snapshot.energy), Style::caption,
                                           QFont::Bold, text());
        energy->setObjectName(QStringLiteral("energy"));
        chipLayout->addWidget(energy);
        header->addWidget(chip, 0, Qt::AlignVCenter);
    }
    stack->addLayout(header);

    // The longest list that fits between the header and the footer.
    const int room = height() - 2 * WidgetFamilies::padding - 2 * 9 - 40 - 40;
    // The 2 * 9 in the room is the stack's spacing above and below the list, so it has to follow
    // the spacing set at the top. The two 40s are the heights set aside for header and footer.
    QWidget* list = nullptr;
    // Rows differ in height, because of the overdue box, the second lines and the habits heading,
    // so the fitting number cannot be computed in advance. Each pass builds a real list with one
    // row fewer and measures it. At limit 0 only the "more" line can be left, and that list is
    // kept whatever its height.
    for (int limit = 6; limit >= 0; --limit) {
        // Drops the attempt of the previous pass, which has no parent to free it. On the first
        // pass list is null and delete does nothing.
        delete list;
        list = new QWidget;
        auto* lines = new QVBoxLayout(list);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(9);
        const LargePick pick = pickLarge(snapshot, limit);
        for (const WidgetSnapshot::Entry& e : pick.overdue)
            lines->addWidget(overdueBox(e));
        // Finished tasks follow the open ones in the same kind of row; only the overdue task has a
        // box of its own.
        for (const WidgetSnapshot::Entry& e : pick.open + pick.done)
            lines->addWidget(new TaskLine(e, true));
        if (!pick.habits.isEmpty()) {
            // This heading is not counted in the limit, so it costs height that only the
            // measurement below notices.
            lines->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.habits.title")).toUpper(),
                                               Style::caption2, QFont::Bold, muted()));
            // The habits' day comes from the same date as the header, which keeps the chips'
            // active state in line with the day shown.
            const QString key = HabitMath::today(date, QTimeZone::systemTimeZone());
            for (const WidgetSnapshot::Habit& h : pick.habits)
                lines->addWidget(new HabitLine(h, key, false));
        }
        // Nothing taken, no text in its place: the footer tells the day.
        if (pick.more > 0) {
            QLabel* more = WidgetText::label(moreText(pick.more), Style::caption2, QFont::Normal, muted());
            more->setObjectName(QStringLiteral("more"));
            WidgetLinkTarget::set(more, WidgetLinks::today());
            lines->addWidget(more);
        }
        list->setFixedWidth(width() - 2 * WidgetFamilies::padding);
        // The first list that fits is also the longest, since the limits are tried downwards.
        if (list->sizeHint().height() <= room)
            break;
    }
    // From here the layout owns the list; the loop ran at least once, so it is not null.
    stack->addWidget(list);
    // Takes up the height the list does not use, which holds the footer at the bottom.
    stack->addStretch(1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    const qint64 open = snapshot.openCount();
    // The second argument selects the sleeping mascot, shown only when no open task is left.
    footer->addWidget(new VovuvadoArt(26, open == 0));
    // The calm text replaces the count at zero. Otherwise the number is put in front of the words,
    // so 5 open tasks read as "5 " followed by the text for 5.
    const QString left = open == 0 ? L10n::string(QStringLiteral("widgets.vovuvado.calm"))
                                   : QString::number(open) + QLatin1Char(' ') + leftText(open);
    QLabel* leftLabel = WidgetText::label(left, Style::caption, QFont::Normal, muted());
    leftLabel->setObjectName(QStringLiteral("left"));
    footer->addWidget(leftLabel, 1);
    WidgetButton::Look look{Theme::primary().current(), Theme::primaryForeground().current(), 14, 12, 8,
                            TypeScale::font(Style::caption, QFont::Bold)};
    auto* voice = new WidgetButton(L10n::string(QStringLiteral("widgets.say.name")), look,
                                   [] { WidgetLinkTarget::open(WidgetLinks::voice()); });
    voice->setObjectName(QStringLiteral("voice"));
    voice->setIcon(SymbolTable::pixmap(u"mic.fill", 14, Theme::primaryForeground().current(), 2.0));
    footer->addWidget(voice);
    stack->addLayout(footer);
}
