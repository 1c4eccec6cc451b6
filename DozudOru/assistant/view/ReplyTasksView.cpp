#include "DozudOru/assistant/view/ReplyTasksView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "l10n/engine/Formatter.h"
#include "platform/clock/Clock.h"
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
    if (ItemTime::hasClock(*item.dueAt, Calendar::current()))
        return formatter.dayMonthTime(*item.dueAt);
    return formatter.dayMonth(*item.dueAt, L10n::Formatter::Length::abbreviated);
}

} // namespace reply_tasks_view

ReplyTasksView::ReplyTasksView(AppData& data, QList<Task> tasks, std::function<void(Route)> open, QWidget* parent)
    : QFrame(parent), data_(&data), tasks_(std::move(tasks)), open_(std::move(open)), lines_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("assistant.replyTasks"));
    lines_->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    lines_->setSpacing(0);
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

void ReplyTasksView::rebuild()
{
    if (!data_)
        return;
    LayoutRows::clear(lines_);
    checks_.clear();
    const QList<Space> spaces = reply_tasks_view::storedSpaces(*data_);
    for (int i = 0; i < tasks_.size(); ++i) {
        lines_->addWidget(line(i, spaces));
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

    auto* check = new QToolButton(row);
    check->setObjectName(QStringLiteral("assistant.replyTask.check"));
    check->setAutoRaise(true);
    check->setIconSize(QSize(TypeScale::size(TypeScale::Style::title3), TypeScale::size(TypeScale::Style::title3)));
    check->setIcon(done ? SymbolTable::icon(u"checkmark.circle.fill", Theme::primary())
                        : SymbolTable::icon(u"circle", Theme::textMuted()));
    check->setCheckable(false);
    check->setEnabled(item.has_value());
    check->setAccessibleName(task.title);
    check->setProperty("done", done);
    connect(check, &QToolButton::clicked, this, [this, index] { tick(index); });
    checks_.insert(task.id, check);
    layout->addWidget(check);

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
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface().current());
    painter.drawRoundedRect(rect(), reply_tasks_view::cornerRadius, reply_tasks_view::cornerRadius);
}
