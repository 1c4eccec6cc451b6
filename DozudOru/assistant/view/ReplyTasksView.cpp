#include "DozudOru/assistant/view/ReplyTasksView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/RiseIn.h"
#include "DozudOru/root/motion/RiseWindow.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/ui/RoundedFill.h"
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
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace reply_tasks_view {

constexpr double cornerRadius = 16;
constexpr int dividerInset = 40;
// The world look's card, island bars and button.
constexpr double worldRadius = 18;
constexpr int worldInset = 14;
constexpr int barWidth = 4;
constexpr double barRadius = 2;
constexpr int sectionSpacing = 10;
constexpr double showRadius = 12;
constexpr double showFillOpacity = 0.18;

// A thin upright bar in an island's colour.
class IslandBar : public QWidget {
public:
    IslandBar(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color))
    {
        setFixedWidth(barWidth);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawRoundedRect(QRectF(rect()), barRadius, barRadius);
    }

private:
    QColor color_;
};

std::optional<Item> localItem(AppData& data, const QString& id)
{
    try {
        return data.store().item(id);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QList<Space> storedSpaces(AppData& data)
{
    try {
        return data.store().spaces();
    } catch (const std::exception&) {
        return {};
    }
}

QString dueText(const Item& item)
{
    if (!item.dueAt)
        return {};
    const L10n::Formatter formatter;
    const QString date = formatter.dayMonthYear(formatter.dateOf(*item.dueAt), L10n::Formatter::Length::abbreviated);
    if (ItemTime::hasClock(*item.dueAt, Calendar::current()))
        return date + QStringLiteral(", ") + formatter.time(*item.dueAt);
    return date;
}

} // namespace reply_tasks_view

ReplyTasksView::ReplyTasksView(AppData& data, QList<Task> tasks, std::function<void(Route)> open, QWidget* parent)
    : QFrame(parent), data_(&data), tasks_(std::move(tasks)), open_(std::move(open)), lines_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("assistant.replyTasks"));
    PaintedFill::declare(this, Theme::surface());
    // The lines (or the world look's sections) rise in one after another
    // as the reply comes on screen; later changes show at once.
    RiseWindow::install(this);
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &ReplyTasksView::rebuild);
    connect(&data, &AppData::changed, this, &ReplyTasksView::rebuild);
    connect(&data, &AppData::tickingChanged, this, &ReplyTasksView::rebuild);
    rebuild();
}

QString ReplyTasksView::subtitle(const QString& island, const QString& due)
{
    QStringList parts;
    if (!island.isEmpty())
        parts.append(island);
    if (!due.isEmpty())
        parts.append(due);
    return parts.join(QStringLiteral(" · "));
}

QStringList ReplyTasksView::islandOrder(const QList<QString>& taskIslands)
{
    QStringList order;
    for (const QString& island : taskIslands)
        if (!order.contains(island))
            order.append(island);
    return order;
}

QString ReplyTasksView::islandOf(const Task& task) const
{
    const std::optional<Item> item = data_ ? reply_tasks_view::localItem(*data_, task.id) : std::nullopt;
    return item ? item->spaceId : task.spaceId;
}

void ReplyTasksView::rebuild()
{
    if (!data_)
        return;
    LayoutRows::clear(lines_);
    checks_.clear();
    pixel_ = PixelWorldSetting::enabled();
    const QList<Space> spaces = reply_tasks_view::storedSpaces(*data_);
    if (pixel_)
        buildWorld(spaces);
    else
        buildPlain(spaces);
    update();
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

QWidget* ReplyTasksView::line(int index, const QList<Space>& spaces)
{
    const Task& task = tasks_.at(index);
    const std::optional<Item> item = reply_tasks_view::localItem(*data_, task.id);
    const bool done = item ? data_->showsDone(*item) : task.status == Task::StatusPayload::done;
    const QString spaceId = item ? item->spaceId : task.spaceId;
    QString island;
    for (const Space& space : spaces) {
        if (space.id == spaceId) {
            island = SpaceDisplay::displayName(space);
            break;
        }
    }

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("assistant.replyTask.") + task.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    layout->setSpacing(int(Theme::Space::m));

    layout->addWidget(tickButton(index, done, item.has_value(), TypeScale::Style::title3, row));

    auto* openButton = new QToolButton(row);
    openButton->setObjectName(QStringLiteral("assistant.replyTask.open"));
    openButton->setAutoRaise(true);
    openButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* texts = new QVBoxLayout(openButton);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* title = new QLabel(item ? item->title : task.title, openButton);
    title->setObjectName(QStringLiteral("assistant.replyTask.title"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = TypeScale::font(TypeScale::Style::body);
    font.setStrikeOut(done);
    ThemedText::apply(title, font, done ? Theme::textMuted() : Theme::text());
    auto* sub = new QLabel(subtitle(island, item ? reply_tasks_view::dueText(*item) : QString()), openButton);
    sub->setObjectName(QStringLiteral("assistant.replyTask.subtitle"));
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemedText::apply(sub, TypeScale::Style::caption, Theme::textMuted());
    texts->addWidget(title);
    texts->addWidget(sub);
    openButton->setMinimumHeight(title->sizeHint().height() + sub->sizeHint().height() + 2);
    const QString id = task.id;
    connect(openButton, &QToolButton::clicked, this, [this, id] {
        if (open_)
            open_(Route::item(id));
    });
    layout->addWidget(openButton, 1);
    return row;
}

QToolButton* ReplyTasksView::tickButton(int index, bool done, bool known, TypeScale::Style size, QWidget* parent)
{
    const Task& task = tasks_.at(index);
    auto* check = new QToolButton(parent);
    check->setObjectName(QStringLiteral("assistant.replyTask.check"));
    check->setAutoRaise(true);
    check->setIconSize(QSize(TypeScale::size(size), TypeScale::size(size)));
    check->setIcon(done ? SymbolTable::icon(u"checkmark.circle.fill", Theme::primary())
                        : SymbolTable::icon(u"circle", Theme::textMuted()));
    check->setCheckable(false);
    check->setEnabled(known);
    check->setAccessibleName(task.title);
    check->setProperty("done", done);
    connect(check, &QToolButton::clicked, this, [this, index] { tick(index); });
    checks_.insert(task.id, check);
    return check;
}

void ReplyTasksView::buildWorld(const QList<Space>& spaces)
{
    const int inset = reply_tasks_view::worldInset;
    lines_->setContentsMargins(inset, inset, inset, inset);
    lines_->setSpacing(int(Theme::Space::m));
    QList<QString> taskIslands;
    for (const Task& task : tasks_)
        taskIslands.append(islandOf(task));
    islands_ = islandOrder(taskIslands);
    for (const QString& islandId : islands_) {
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
        row->addWidget(new reply_tasks_view::IslandBar(IslandsKit::islandTint(space), section));
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* name = new QLabel(space ? SpaceDisplay::displayName(*space) : QStringLiteral("—"), section);
        name->setObjectName(QStringLiteral("assistant.replyTasks.islandName"));
        ThemedText::apply(name, TypeScale::font(TypeScale::Style::subheadline, QFont::Bold), Theme::text());
        column->addWidget(name);
        for (int i = 0; i < tasks_.size(); ++i)
            if (taskIslands.at(i) == islandId)
                column->addWidget(worldLine(i));
        row->addLayout(column, 1);
        RiseIn::apply(section, int(islands_.indexOf(islandId)));
        lines_->addWidget(section);
    }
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

QWidget* ReplyTasksView::worldLine(int index)
{
    const Task& task = tasks_.at(index);
    const std::optional<Item> item = reply_tasks_view::localItem(*data_, task.id);
    const bool done = item ? data_->showsDone(*item) : task.status == Task::StatusPayload::done;
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("assistant.replyTask.") + task.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(tickButton(index, done, item.has_value(), TypeScale::Style::body, row));

    auto* title = new QLabel(item ? item->title : task.title);
    title->setObjectName(QStringLiteral("assistant.replyTask.title"));
    title->setWordWrap(true);
    QFont font = TypeScale::font(TypeScale::Style::subheadline);
    font.setStrikeOut(done);
    ThemedText::apply(title, font, done ? Theme::textMuted() : Theme::text());
    const QString id = task.id;
    auto* openButton = pressButton(
        [this, id] {
            if (open_)
                open_(Route::item(id));
        },
        title, row);
    openButton->setObjectName(QStringLiteral("assistant.replyTask.open"));
    openButton->setAccessibleName(title->text());
    openButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(openButton, 1);

    const QString due = item ? reply_tasks_view::dueText(*item) : QString();
    if (!due.isEmpty()) {
        auto* dueLabel = new QLabel(due, row);
        dueLabel->setObjectName(QStringLiteral("assistant.replyTask.due"));
        ThemedText::apply(dueLabel, TypeScale::Style::caption, Theme::textMuted());
        layout->addWidget(dueLabel);
    }
    return row;
}

void ReplyTasksView::showOnIslands()
{
    if (!data_ || islands_.isEmpty())
        return;
    AppRouter& router = data_->router();
    router.setWorldSpaceId(islands_.first());
    router.setTab(AppTab::spaces);
}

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
    EnergyFlight* flight = energyFlight_ ? energyFlight_.data() : EnergyEnvironment::find(this).flight;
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
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), reply_tasks_view::worldRadius,
                                reply_tasks_view::worldRadius);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect(), reply_tasks_view::cornerRadius, reply_tasks_view::cornerRadius);
}
