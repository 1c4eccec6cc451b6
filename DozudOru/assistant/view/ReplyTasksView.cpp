/*
 * Lists the tasks a reply names, each with a tick, a title that opens it and a detail line, either
 * as one plain list or, in the world look, in sections by island. rebuild makes the widgets and
 * keeps them in parts_, where a line's place equals its task's index in tasks_. refresh answers
 * AppData's signals: it rebuilds when the layout key has changed, and otherwise reads each task
 * through shownOf and hands the result to present, which updates the existing widgets. tick passes
 * a click on to AppData and redraws nothing itself.
 */
#include "DozudOru/assistant/view/ReplyTasksView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/cards/IslandBar.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseIn.h"
#include "DozudOru/root/motion/RiseWindow.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SpringValue.h"
#include "design-system/Appearance.h"
#include "DozudOru/assistant/view/RollingLabel.h"
#include "DozudOru/assistant/view/SymbolSwapButton.h"
#include "l10n/generated/Islands.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "l10n/engine/Formatter.h"
#include "platform/clock/Clock.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "store/LocalStore.h"

#include <QtGui/QPainter>
#include <algorithm>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace reply_tasks_view {

constexpr double cornerRadius = 16;
constexpr int dividerInset = 40;
// The world look's card, island bars and button.
constexpr double worldRadius = 18;
constexpr int worldInset = 14;
constexpr int sectionSpacing = 10;
constexpr double showRadius = 12;
constexpr double showFillOpacity = 0.18;

// A store that throws counts as not having the item. Callers then fall back on the reply's own
// copy of the task, and its tick is disabled.
std::optional<Item> localItem(AppData& data, const QString& id)
{
    try {
        return data.store().item(id);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A failed read gives an empty list, so the lines still appear: plain ones without an island name,
// world sections with a dash as their heading.
QList<Space> storedSpaces(AppData& data)
{
    try {
        return data.store().spaces();
    } catch (const std::exception&) {
        return {};
    }
}

// Empty when the item has no due date, which makes the subtitle leave that part out. The time of
// day is written only when hasClock finds one in the current calendar; otherwise the date stands
// alone.
QString dueText(const Item& item)
{
    if (!item.dueAt)
        return {};
    const L10n::Formatter formatter;
    if (ItemTime::hasClock(*item.dueAt, Calendar::current()))
        return formatter.dayMonthYearTime(*item.dueAt, L10n::Formatter::Length::abbreviated);
    return formatter.dayMonthYear(formatter.dateOf(*item.dueAt), L10n::Formatter::Length::abbreviated);
}

// The strike of a title turning done or back, drawn over it as the title
// itself would draw it struck, at the opacity the done look gives.
class StrikeOver : public QWidget {
public:
    // The overlay is the title's child, so it moves with the title and is deleted with it. It lets
    // the mouse through, and it follows the title's size by watching its resize events, as no
    // layout manages it.
    explicit StrikeOver(QLabel* title) : QWidget(title), title_(title)
    {
        setObjectName(QStringLiteral("assistant.replyTask.strike"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        title->installEventFilter(this);
        setGeometry(title->rect());
    }

    void setOpacity(double opacity)
    {
        opacity_ = opacity;
        // At zero the overlay is hidden altogether, so a title at rest is painted once and not
        // twice.
        setVisible(opacity > 0);
        update();
    }
    double opacity() const { return opacity_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == title_ && event->type() == QEvent::Resize)
            setGeometry(title_->rect());
        // The event is only observed; returning true would keep the title from handling its own
        // resize.
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        QFont font = title_->font();
        font.setStrikeOut(true);
        painter.setFont(font);
        // The words are drawn a second time, with the strike, so they must fall exactly on the
        // title's own. That is why the alignment is mirrored for right-to-left text and the
        // wrapping is taken from the label.
        int flags = int(QStyle::visualAlignment(title_->layoutDirection(), title_->alignment()));
        if (title_->wordWrap())
            flags |= Qt::TextWordWrap;
        style()->drawItemText(&painter, title_->contentsRect(), flags, title_->palette(), true, title_->text(),
                              title_->foregroundRole());
    }

private:
    QLabel* title_;
    double opacity_ = 0;
};

// The title's done look, carried on a spring: its colour goes from the
// text's to the muted one while the strike fades in over it (and the other
// way back); at rest the title is struck itself.
class DoneLook : public QObject {
public:
    // Starts at rest on the given state, 1 for done and 0 for open, so a new line does not
    // animate. Being the title's child, it ends with it. The landed signal matters as well as
    // moved, since the strike passes from the overlay to the font only once the spring has
    // stopped; a scheme change repaints because the palette holds colours already resolved.
    DoneLook(QLabel* title, QFont font, bool done)
        : QObject(title), title_(title), strike_(new StrikeOver(title)), font_(std::move(font)),
          motion_(SpringMotion{0.25, 0.85}, done ? 1 : 0)
    {
        connect(&motion_, &SpringValue::moved, this, [this] { paint(); });
        connect(&motion_, &SpringValue::landed, this, [this] { paint(); });
        connect(&Appearance::instance(), &Appearance::schemeChanged, this, [this] { paint(); });
        paint();
    }

    void setDone(bool done, bool animate) { motion_.moveTo(done ? 1 : 0, animate); }

private:
    void paint()
    {
        // The clamp keeps a spring value beyond either end from pushing a colour channel or the
        // opacity out of range.
        const double at = std::clamp(motion_.at(), 0.0, 1.0);
        // The title's own strike is used only at rest on done. At 0.25 the overlay has opacity
        // 0.25 and a channel going from 0.2 to 0.6 stands at 0.3; once landed on 1 the font is
        // struck and the overlay goes to 0, so the two strikes never show together.
        const bool struck = !motion_.running() && at >= 1;
        // Setting a font makes the label lay itself out again, so it is done only when the strike
        // changes. painted_ forces the first pass, without which a title that starts open would
        // never receive font_.
        if (title_->font().strikeOut() != struck || !painted_) {
            QFont font = font_;
            font.setStrikeOut(struck);
            title_->setFont(font);
            painted_ = true;
        }
        const QColor from = Theme::text().current();
        const QColor to = Theme::textMuted().current();
        const auto blend = [at](double a, double b) { return a + (b - a) * at; };
        const QColor colour = QColor::fromRgbF(float(blend(from.redF(), to.redF())), float(blend(from.greenF(), to.greenF())),
                                               float(blend(from.blueF(), to.blueF())),
                                               float(blend(from.alphaF(), to.alphaF())));
        QPalette palette = title_->palette();
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, colour);
        title_->setPalette(palette);
        strike_->setOpacity(struck ? 0 : at);
    }

    QLabel* title_;
    StrikeOver* strike_;
    QFont font_;
    SpringValue motion_;
    bool painted_ = false;
};

// Changes of a due date roll in on this spring; other changes of the
// line's words on the default one.
constexpr SpringMotion dueSpring{0.5, 0.85};
constexpr SpringMotion wordsSpring{0.35, 1.0};

QIcon tickIcon(bool done)
{
    return done ? SymbolTable::icon(u"checkmark.circle.fill", Theme::primary()) : SymbolTable::icon(u"circle", Theme::textMuted());
}

// A widget lowered by `by` in a column of its own, so that rows aligned at
// the top can still line their items up on one baseline.
QVBoxLayout* lowered(QWidget* widget, int by)
{
    auto* column = new QVBoxLayout;
    // A negative offset counts as zero. The stretch below takes the spare height, so the widget
    // stays at the top and is not centred or stretched.
    column->setContentsMargins(0, std::max(by, 0), 0, 0);
    column->setSpacing(0);
    column->addWidget(widget);
    column->addStretch(1);
    return column;
}

} // namespace reply_tasks_view

ReplyTasksView::ReplyTasksView(AppData& data, QList<Task> tasks, std::function<void(Route)> open, QWidget* parent)
    : QFrame(parent), data_(&data), tasks_(std::move(tasks)), open_(std::move(open)), lines_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("assistant.replyTasks"));
    PaintedFill::declare(this, Theme::surface());
    // The lines (or the world look's sections) rise in one after another
    // as the reply comes on screen; later changes move within each line.
    RiseWindow::install(this);
    // A change of look always needs new widgets, so it goes straight to rebuild. Changes of data
    // go through refresh, which keeps the widgets when it can and lets the springs on them run on.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &ReplyTasksView::rebuild);
    connect(&data, &AppData::changed, this, &ReplyTasksView::refresh);
    connect(&data, &AppData::tickingChanged, this, &ReplyTasksView::refresh);
    rebuild();
}

// The dot appears only between two parts that are both there: "Home" and "3 May" give "Home · 3
// May", while "Home" alone stays "Home". Two empty parts give an empty string, on which present
// hides the line.
QString ReplyTasksView::subtitle(const QString& island, const QString& due)
{
    QStringList parts;
    if (!island.isEmpty())
        parts.append(island);
    if (!due.isEmpty())
        parts.append(due);
    return parts.join(QStringLiteral(" · "));
}

// Keeps each island once, in order of first appearance: b, a, b gives b, a. This order sets that
// of the sections and decides which island showOnIslands opens.
QStringList ReplyTasksView::islandOrder(const QList<QString>& taskIslands)
{
    QStringList order;
    for (const QString& island : taskIslands)
        if (!order.contains(island))
            order.append(island);
    return order;
}

// The stored item's island wins over the one in the reply, so a task moved since the reply was
// made is placed where it is now. The reply's island serves when the item cannot be read.
QString ReplyTasksView::islandOf(const Task& task) const
{
    const std::optional<Item> item = data_ ? reply_tasks_view::localItem(*data_, task.id) : std::nullopt;
    return item ? item->spaceId : task.spaceId;
}

// Gathers what a line displays, preferring the stored item to the reply's copy for title, done
// state and island. Without a stored item there is no due text and known is false, which disables
// the tick. An island missing from spaces leaves its name empty. data_ is used unchecked here, so
// callers test it first, as refresh and rebuild do.
ReplyTasksView::Shown ReplyTasksView::shownOf(int index, const QList<Space>& spaces) const
{
    const Task& task = tasks_.at(index);
    const std::optional<Item> item = reply_tasks_view::localItem(*data_, task.id);
    Shown shown;
    shown.known = item.has_value();
    shown.done = item ? data_->showsDone(*item) : task.status == Task::StatusPayload::done;
    shown.title = item ? item->title : task.title;
    if (item) {
        shown.dueAt = item->dueAt;
        shown.due = reply_tasks_view::dueText(*item);
    }
    const QString spaceId = item ? item->spaceId : task.spaceId;
    for (const Space& space : spaces) {
        if (space.id == spaceId) {
            shown.island = SpaceDisplay::displayName(space);
            break;
        }
    }
    return shown;
}

QString ReplyTasksView::layoutKey() const
{
    // The plain look's lines follow the tasks alone; the world look's
    // sections also follow the islands the tasks are on.
    if (!PixelWorldSetting::enabled())
        return QStringLiteral("plain");
    QStringList islands;
    for (const Task& task : tasks_)
        islands.append(islandOf(task));
    // One entry for each task, repeats included: tasks on a, b, a give "world|a|b|a". Moving the
    // second task to a changes the key, and refresh then rebuilds the sections, though the set of
    // tasks is the same.
    return QStringLiteral("world|") + islands.join(u'|');
}

// The cheap path after a data change. Replacing the widgets would cut off the running springs, so
// a rebuild happens only when the layout key differs from the one stored by the last rebuild.
void ReplyTasksView::refresh()
{
    if (!data_)
        return;
    if (layoutKey() != layoutKey_) {
        rebuild();
        return;
    }
    const QList<Space> spaces = reply_tasks_view::storedSpaces(*data_);
    // A hidden view, or a user who asked for reduced motion, gets the new state at once.
    const bool animate = isVisible() && !Motion::reduceMotion();
    for (int i = 0; i < parts_.size(); ++i)
        present(parts_[i], shownOf(i, spaces), animate);
    // An island can be renamed without any task moving, which leaves the key as it was, so the
    // headings are written again here.
    for (auto name = islandNames_.cbegin(); name != islandNames_.cend(); ++name)
        if (*name)
            (*name)->setText(islandName(name.key(), spaces));
}

void ReplyTasksView::rebuild()
{
    if (!data_)
        return;
    // The lists below hold pointers to the widgets being removed, so they are emptied together
    // with the layout before anything new is built.
    LayoutRows::clear(lines_);
    checks_.clear();
    parts_.clear();
    islandNames_.clear();
    // Set before the lines are built, because present reads pixel_ to choose the words of the
    // detail line. paintEvent reads it too, hence the update at the end.
    pixel_ = PixelWorldSetting::enabled();
    layoutKey_ = layoutKey();
    const QList<Space> spaces = reply_tasks_view::storedSpaces(*data_);
    if (pixel_)
        buildWorld(spaces);
    else
        buildPlain(spaces);
    update();
}

// Brings one line to a new state, both right after it is built and on each refresh. The former
// state is kept in parts.shown, so the passed parts must be the entry in parts_ and not a copy, or
// the next comparison would start from the wrong state.
void ReplyTasksView::present(Parts& parts, const Shown& shown, bool animate)
{
    const Shown was = parts.shown;
    parts.shown = shown;
    if (parts.check) {
        // With animation, the symbol is swapped only when the done state really changes, so an
        // edited title does not set the tick moving. Without it the icon is always set, which
        // gives a new button its first one.
        if (was.done != shown.done || !animate)
            parts.check->setSymbol(reply_tasks_view::tickIcon(shown.done), animate, true);
        // tick can toggle only a stored item, so a task known from the reply alone has a disabled
        // button.
        parts.check->setEnabled(shown.known);
        parts.check->setProperty("done", shown.done);
    }
    if (parts.title)
        parts.title->setText(shown.title);
    if (parts.look)
        parts.look->setDone(shown.done, animate);
    if (parts.open)
        parts.open->setAccessibleName(shown.title);
    if (!parts.detail)
        return;
    // In the world look the section's heading already names the island, so the line carries the
    // due date alone.
    const QString words = pixel_ ? shown.due : subtitle(shown.island, shown.due);
    // The dates are compared, not the words: a new island name rolls in on the words' spring even
    // though the due text is in the same line.
    const SpringMotion spring = was.dueAt != shown.dueAt ? reply_tasks_view::dueSpring : reply_tasks_view::wordsSpring;
    if (animate)
        parts.detail->roll(words, spring);
    else
        parts.detail->setText(words);
    // An empty line takes no room, so that a title alone stands level with
    // its tick.
    parts.detail->setVisible(!words.isEmpty());
    // A tool button takes its size hint from its own text and icon, not from a layout placed
    // inside it, so the height is worked out here. With a title 18 high and a caption of 14 it is
    // 18 + 14 + 2 = 34, the 2 being the spacing between them; without a caption it is 18.
    if (!pixel_ && parts.title && parts.open) {
        const int detail = words.isEmpty() ? 0 : QFontMetrics(parts.detail->font()).height() + 2;
        parts.open->setMinimumHeight(parts.title->sizeHint().height() + detail);
    }
}

void ReplyTasksView::buildPlain(const QList<Space>& spaces)
{
    lines_->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    lines_->setSpacing(0);
    for (int i = 0; i < tasks_.size(); ++i) {
        QWidget* shown = line(i, spaces);
        RiseIn::apply(shown, i);
        lines_->addWidget(shown);
        // The divider test compares ids, so a repeat of the last id has none.
        if (tasks_.at(i).id != tasks_.last().id) {
            // A hairline in the border colour, inset past the tick.
            auto* divider = new QWidget(this);
            divider->setFixedHeight(1);
            divider->setAutoFillBackground(true);
            QPalette palette = divider->palette();
            palette.setColor(QPalette::Window, Theme::border().current());
            divider->setPalette(palette);
            auto* inset = new QHBoxLayout;
            inset->setContentsMargins(reply_tasks_view::dividerInset, 0, 0, 0);
            inset->addWidget(divider);
            lines_->addLayout(inset);
        }
    }
}

// Builds one line of the plain look and appends its parts. buildPlain calls it in task order,
// which is what keeps each place in parts_ equal to the task's index.
QWidget* ReplyTasksView::line(int index, const QList<Space>& spaces)
{
    const Task& task = tasks_.at(index);
    const Shown shown = shownOf(index, spaces);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("assistant.replyTask.") + task.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    layout->setSpacing(int(Theme::Space::m));

    Parts parts;
    parts.check = tickButton(index, TypeScale::Style::title3, row);
    layout->addWidget(parts.check);

    auto* openButton = new QToolButton(row);
    openButton->setObjectName(QStringLiteral("assistant.replyTask.open"));
    openButton->setAutoRaise(true);
    openButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* texts = new QVBoxLayout(openButton);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* title = new QLabel(shown.title, openButton);
    title->setObjectName(QStringLiteral("assistant.replyTask.title"));
    // Title and subtitle let the mouse through to the button they lie on, so the whole text area
    // is one target.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    parts.look = new reply_tasks_view::DoneLook(title, TypeScale::font(TypeScale::Style::body), shown.done);
    auto* sub = new RollingLabel(openButton);
    sub->setObjectName(QStringLiteral("assistant.replyTask.subtitle"));
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemedText::apply(sub, TypeScale::Style::caption, Theme::textMuted());
    texts->addWidget(title);
    texts->addWidget(sub);
    parts.title = title;
    parts.detail = sub;
    parts.open = openButton;
    // The click keeps the task's id by value, so it does not depend on the reference to the task.
    // With no open_ function given, a click does nothing.
    const QString id = task.id;
    connect(openButton, &QToolButton::clicked, this, [this, id] {
        if (open_)
            open_(Route::item(id));
    });
    layout->addWidget(openButton, 1);
    parts_.append(parts);
    // The stored entry is presented, not the local parts, since present writes the shown state
    // back into what it is given.
    present(parts_.last(), shown, false);
    return row;
}

SymbolSwapButton* ReplyTasksView::tickButton(int index, TypeScale::Style size, QWidget* parent)
{
    const Task& task = tasks_.at(index);
    auto* check = new SymbolSwapButton(parent);
    check->setObjectName(QStringLiteral("assistant.replyTask.check"));
    check->setAutoRaise(true);
    check->setIconSize(QSize(TypeScale::size(size), TypeScale::size(size)));
    // The button keeps no checked state of its own: its look comes from present alone, so a click
    // does not alter it before the data has changed.
    check->setCheckable(false);
    check->setAccessibleName(task.title);
    connect(check, &QToolButton::clicked, this, [this, index] { tick(index); });
    checks_.insert(task.id, check);
    return check;
}

// The dash stands for an island that is not in the list, which includes a list that could not be
// read.
QString ReplyTasksView::islandName(const QString& islandId, const QList<Space>& spaces)
{
    for (const Space& candidate : spaces)
        if (candidate.id == islandId)
            return SpaceDisplay::displayName(candidate);
    return QStringLiteral("—");
}

// Groups the lines by island, one section for each, followed by the button that leads to the
// islands. Sections and lines use the same taskIslands list, so each task lands in exactly one
// section.
void ReplyTasksView::buildWorld(const QList<Space>& spaces)
{
    const int inset = reply_tasks_view::worldInset;
    lines_->setContentsMargins(inset, inset, inset, inset);
    lines_->setSpacing(int(Theme::Space::m));
    QList<QString> taskIslands;
    for (const Task& task : tasks_)
        taskIslands.append(islandOf(task));
    islands_ = islandOrder(taskIslands);
    // The slots are made beforehand because lines are built by section, not by index: with tasks
    // on a, b, a the order is 0, 2, 1. It also keeps the references that worldLine takes into
    // parts_ valid, as nothing grows the list while it builds.
    parts_.resize(tasks_.size());
    for (const QString& islandId : islands_) {
        // Stays empty when the island is not among the spaces; the bar's tint is then asked for
        // without a space.
        std::optional<Space> space;
        for (const Space& candidate : spaces)
            if (candidate.id == islandId) {
                space = candidate;
                break;
            }
        auto* section = new QWidget(this);
        section->setObjectName(QStringLiteral("assistant.replyTasks.island.") + islandId);
        auto* row = new QHBoxLayout(section);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(reply_tasks_view::sectionSpacing);
        row->addWidget(new IslandBar(IslandsKit::islandTint(space), section));
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* name = new QLabel(islandName(islandId, spaces), section);
        name->setObjectName(QStringLiteral("assistant.replyTasks.islandName"));
        ThemedText::apply(name, TypeScale::font(TypeScale::Style::subheadline, QFont::Bold), Theme::text());
        islandNames_.insert(islandId, name);
        column->addWidget(name);
        for (int i = 0; i < tasks_.size(); ++i)
            if (taskIslands.at(i) == islandId)
                column->addWidget(worldLine(i, spaces));
        row->addLayout(column, 1);
        RiseIn::apply(section, int(islands_.indexOf(islandId)));
        lines_->addWidget(section);
    }
    // Without tasks there is no island to go to, so the button is left out.
    if (islands_.isEmpty())
        return;
    auto* fill = new RoundedFill(Theme::accent().withOpacity(reply_tasks_view::showFillOpacity),
                                 reply_tasks_view::showRadius);
    auto* fillLayout = new QHBoxLayout(fill);
    fillLayout->setContentsMargins(int(Theme::Space::m), 9, int(Theme::Space::m), 9);
    auto* text = new QLabel(L10n::Islands::ChatCards::showOnIslands(), fill);
    ThemedText::apply(text, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::warning());
    fillLayout->addWidget(text);
    auto* show = pressButton([this] { showOnIslands(); }, fill, this);
    show->setObjectName(QStringLiteral("assistant.replyTasks.showOnIslands"));
    show->setAccessibleName(text->text());
    lines_->addWidget(show, 0, Qt::AlignLeft);
}

// Builds one line of the world look into its slot, which buildWorld must have made already. Unlike
// in the plain look, the title may wrap and the due date stands beside it, so the button's height
// is not set by hand.
QWidget* ReplyTasksView::worldLine(int index, const QList<Space>& spaces)
{
    const Task& task = tasks_.at(index);
    const Shown shown = shownOf(index, spaces);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("assistant.replyTask.") + task.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(int(Theme::Space::s));
    Parts& parts = parts_[index];
    parts.check = tickButton(index, TypeScale::Style::body, row);

    auto* title = new QLabel(shown.title);
    title->setObjectName(QStringLiteral("assistant.replyTask.title"));
    title->setWordWrap(true);
    const QFont titleFont = TypeScale::font(TypeScale::Style::subheadline);
    parts.look = new reply_tasks_view::DoneLook(title, titleFont, shown.done);
    parts.title = title;
    const QString id = task.id;
    auto* openButton = pressButton(
        [this, id] {
            if (open_)
                open_(Route::item(id));
        },
        title, row);
    openButton->setObjectName(QStringLiteral("assistant.replyTask.open"));
    openButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    parts.open = openButton;

    auto* due = new RollingLabel(row);
    due->setObjectName(QStringLiteral("assistant.replyTask.due"));
    ThemedText::apply(due, TypeScale::Style::caption, Theme::textMuted());
    parts.detail = due;

    // The three stand on the title's first baseline: a symbol's baseline is
    // its foot, a text's its first line's.
    const int tickHeight = parts.check->sizeHint().height();
    // The icon sits centred in its button, so its foot is half the spare height plus the icon: a
    // button of 24 with an icon of 16 gives 20. With ascents of 15 and 12 the common baseline is
    // 20, and tick, title and due date are lowered by 0, 5 and 8. Taking the largest keeps each
    // offset from going below zero.
    const int tickFoot = (tickHeight + parts.check->iconSize().height()) / 2;
    const int titleBaseline = QFontMetrics(titleFont).ascent();
    const int dueBaseline = QFontMetrics(due->font()).ascent();
    const int baseline = std::max({tickFoot, titleBaseline, dueBaseline});
    layout->addLayout(reply_tasks_view::lowered(parts.check, baseline - tickFoot));
    layout->addLayout(reply_tasks_view::lowered(openButton, baseline - titleBaseline), 1);
    layout->addLayout(reply_tasks_view::lowered(due, baseline - dueBaseline));
    present(parts, shown, false);
    return row;
}

// Opens the island of the reply's first task, as islands_ keeps the order of first appearance.
// islands_ is filled by buildWorld, so without a world layout built before there is nothing to
// open.
void ReplyTasksView::showOnIslands()
{
    if (!data_ || islands_.isEmpty())
        return;
    AppRouter& router = data_->router();
    router.setWorldSpaceId(islands_.first());
    router.setTab(AppTab::spaces);
}

// Reads the item afresh at the click, so the toggle starts from the stored state and not from what
// the reply said. An index out of range or an item that cannot be read ends it without any change.
void ReplyTasksView::tick(int index)
{
    if (!data_ || index < 0 || index >= tasks_.size())
        return;
    const Task task = tasks_.at(index);
    const std::optional<Item> item = reply_tasks_view::localItem(*data_, task.id);
    if (!item)
        return;
    const bool done = data_->showsDone(*item);
    const QPointer<QToolButton> check = checks_.value(task.id);
    // A flight set on this view comes before the one found in its surroundings; with neither, the
    // task is still toggled.
    EnergyFlight* flight = energyFlight_ ? energyFlight_.data() : EnergyEnvironment::find(this).flight;
    // Only finishing a task gives the flight an origin, the middle of the tick in window
    // coordinates. Reopening one sets none.
    if (!done && flight && check) {
        const QPoint centre = check->mapTo(check->window(), check->rect().center());
        flight->setOrigin(QPointF(centre), data_->clock().now());
    }
    data_->toggleDone(*item);
}

void ReplyTasksView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Theme::surface().current());
    if (pixel_) {
        painter.setPen(QPen(Theme::border().current(), 1));
        // A pen one pixel wide is centred on its path, so the rectangle is drawn in by half a
        // pixel on each side. The border then covers whole pixels and is not cut off at the
        // widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), reply_tasks_view::worldRadius,
                                reply_tasks_view::worldRadius);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect(), reply_tasks_view::cornerRadius, reply_tasks_view::cornerRadius);
}
