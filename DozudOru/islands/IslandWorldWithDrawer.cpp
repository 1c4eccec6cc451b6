/*
 * Shows a pixel world of islands behind a pull-up drawer and keeps both on the same island. The
 * setters store new state, pass it on to the world where the world needs it, and queue one
 * rebuild, which discards the drawer's rows and builds them again from the stored spaces, items,
 * chosen area and cleaning flag. Moves made in the world or by boat come in through pick, which
 * emits currentChanged; the host moves the island through setCurrent, which stays silent. The
 * router hears of the island separately, when its id differs from the last one told and again
 * whenever the view is shown.
 */
#include "DozudOru/islands/IslandWorldWithDrawer.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/goals/IslandGoalsSection.h"
#include "DozudOru/islands/AgingBanner.h"
#include "DozudOru/islands/AskBar.h"
#include "DozudOru/islands/BoatTripSheet.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandDrawerRules.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PullSheet.h"
#include "DozudOru/islands/VovuvadoEmpty.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/voice/VoiceInboxInline.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "ZazorKit/world/IslandAging.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/PixelScene.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Islands.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace island_world_drawer {

constexpr int expandedTop = 76;
constexpr int underDrawer = 24;
constexpr int dot = 7;

// One dot per island, the current one in the primary colour.
class Dots : public QWidget {
public:
    Dots(int count, int current, QWidget* parent) : QWidget(parent), count_(count), current_(current)
    {
        setObjectName(QStringLiteral("island.drawer.dots"));
        // There is one gap fewer than there are dots: three dots take 3 * 7 = 21 plus two gaps.
        setFixedSize(count * dot + (count - 1) * int(Theme::Space::xs + 2), dot);
        // The index counts from 0 but the spoken position from 1, so index 0 of 3 is announced
        // with 1 and 3.
        setAccessibleName(L10n::Islands::position({current + 1, count}));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < count_; ++i) {
            painter.setBrush(i == current_ ? Theme::primary().current() : Theme::textMuted().withOpacity(0.3).current());
            painter.drawEllipse(QRectF(i * (dot + Theme::Space::xs + 2), 0, dot, dot));
        }
    }

private:
    int count_;
    int current_;
};

// Puts the drawer's side margins around a widget. The box becomes the content's parent, so when
// rebuild deletes the box, the content goes with it.
QWidget* padded(QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    content->setParent(box);
    row->addWidget(content);
    return box;
}

}  // namespace island_world_drawer

// Both data_ and the default clock refer to `data`, so it must outlive this widget. The closing
// rebuild needs stack_ and drawer_ to exist; with no spaces set yet it only hides the drawer.
IslandWorldWithDrawer::IslandWorldWithDrawer(AppData& data, Actions actions, QWidget* parent)
    : QWidget(parent), data_(data), actions_(std::move(actions)), now_([&data] { return data.clock().now(); })
{
    setObjectName(QStringLiteral("island.world"));
    world_ = new PixelWorldView(this);
    world_->setObjectName(QStringLiteral("island.world.scene"));
    // The island's goal beacons, habit plants and model lantern, and the
    // behaviour switches.
    world_->setAppData(&data);
    connect(world_, &PixelWorldView::currentChanged, this, &IslandWorldWithDrawer::pick);
    connect(world_, &PixelWorldView::areaChosen, this, [this](const Space& space, const QString& area) {
        if (actions_.onArea)
            actions_.onArea(space, area);
    });
    connect(world_, &PixelWorldView::boatClicked, this, &IslandWorldWithDrawer::sail);
    // The handler is passed as a copy, so storing it back into actions_ does not move it onto
    // itself.
    setOnVovuvado(actions_.onVovuvado);

    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("island.drawer.content"));
    stack_ = new QVBoxLayout(content_);
    stack_->setContentsMargins(0, 0, 0, int(Theme::Space::l));
    stack_->setSpacing(int(Theme::Space::m));
    // The 0 is a starting value; resizeEvent sets the real tops once the height is known.
    drawer_ = new PullSheet(0, island_world_drawer::expandedTop, content_, {}, this);
    drawer_->setObjectName(QStringLiteral("island.drawer"));
    // The collapsed and expanded drawer hold different rows, so a pull by the user has to lead to
    // a rebuild too.
    connect(drawer_, &PullSheet::expandedChanged, this, &IslandWorldWithDrawer::scheduleRebuild);
    boat_ = new SheetHost(this);
    boat_->setObjectName(QStringLiteral("island.sheet.boat"));
    rebuild();
}

// Connects the mascot's click only while there is a handler, since without one the world shows its
// own hint. The old connection is dropped first; otherwise a second call would make one click run
// the handler twice.
void IslandWorldWithDrawer::setOnVovuvado(std::function<void()> onVovuvado)
{
    actions_.onVovuvado = std::move(onVovuvado);
    disconnect(world_, &PixelWorldView::vovuvadoClicked, this, nullptr);
    if (actions_.onVovuvado)
        connect(world_, &PixelWorldView::vovuvadoClicked, this, [this] {
            if (actions_.onVovuvado)
                actions_.onVovuvado();
        });
}

void IslandWorldWithDrawer::setSpaces(const QList<Space>& spaces)
{
    if (spaces == spaces_)
        return;
    spaces_ = spaces;
    world_->setSpaces(spaces);
    // The index may stay the same while a different island now sits at it, so the router is
    // checked here as well.
    tellRouter();
    scheduleRebuild();
}

void IslandWorldWithDrawer::setItems(const QList<Item>& items)
{
    if (items == items_)
        return;
    items_ = items;
    world_->setItems(items);
    scheduleRebuild();
}

// Functions cannot be compared, so unlike the other setters this one has no early return and
// queues a rebuild on each call.
void IslandWorldWithDrawer::setNow(std::function<QDateTime()> now)
{
    now_ = std::move(now);
    world_->setNow(now_);
    scheduleRebuild();
}

// Moves to another island for the host without emitting currentChanged. A host that answers that
// signal by calling this again meets the early return, so no loop starts.
void IslandWorldWithDrawer::setCurrent(int current)
{
    if (current == current_)
        return;
    // Another island: its own list, all of it.
    current_ = current;
    area_.reset();
    cleaning_ = false;
    {
        // Holds back the world's signals during the move, so that it does not come back through
        // pick and reach the host as a move by the user.
        const QSignalBlocker block(world_);
        world_->setCurrent(current);
    }
    tellRouter();
    scheduleRebuild();
}

// Entry point for moves made by the user. The signal goes out after setCurrent, so listeners
// already read the new index from current().
void IslandWorldWithDrawer::pick(int index)
{
    if (index == current_)
        return;
    setCurrent(index);
    Q_EMIT currentChanged(current_);
}

bool IslandWorldWithDrawer::isExpanded() const
{
    return drawer_->isExpanded();
}

// The drawer's own signal may ask for a rebuild as well; the queued flag merges both requests into
// one.
void IslandWorldWithDrawer::setExpanded(bool expanded)
{
    drawer_->setExpanded(expanded);
    scheduleRebuild();
}

// No value means all places. The cleaning flag stays as it is, so the list is filtered with both.
void IslandWorldWithDrawer::setArea(const std::optional<QString>& area)
{
    area_ = area;
    scheduleRebuild();
}

// Tidying up opens the list on the overdue tasks; stopping changes nothing else.
void IslandWorldWithDrawer::clean()
{
    cleaning_ = !cleaning_;
    if (cleaning_) {
        // Tidying starts with no place chosen, so that it covers the whole island.
        area_.reset();
        drawer_->setExpanded(true);
    }
    scheduleRebuild();
}

void IslandWorldWithDrawer::sail()
{
    if (spaces_.isEmpty())
        return;
    // The host's index is stored unchecked, so it is brought into the range of the list before the
    // boat sheet gets it.
    const int at = IslandDrawerRules::clamped(current_, spaces_.size());
    // The sheet keeps these callbacks beyond this call; the guarded pointer lets them do nothing
    // once the widget is gone.
    const QPointer<IslandWorldWithDrawer> self(this);
    boat_->present(QStringLiteral("boat"), [self, at]() -> QWidget* {
        if (!self)
            return nullptr;
        return BoatTripSheet::framed(self->spaces_, at, [self](int index) {
            if (self)
                self->pick(index);
        }, self->data_.clock());
    });
}

// Reports the island's id to the router once per change. When no island is at the index, both the
// router and toldId_ keep their last value.
void IslandWorldWithDrawer::tellRouter()
{
    const std::optional<Space> space = IslandDrawerRules::currentSpace(spaces_, current_);
    if (!space || space->id == toldId_)
        return;
    toldId_ = space->id;
    data_.router().setWorldSpaceId(space->id);
}

// Computed from the stored state rather than from the rows on screen, so the answer is current
// even while a rebuild is still queued.
QList<Item> IslandWorldWithDrawer::shownTasks() const
{
    const std::optional<Space> space = IslandDrawerRules::currentSpace(spaces_, current_);
    if (!space)
        return {};
    return IslandDrawerRules::shown(IslandDrawerRules::tasksOf(items_, space->id), area_, cleaning_, now_());
}

QString IslandWorldWithDrawer::areaTitle(const Space& space, const QString& area) const
{
    return IslandsKit::areaLabel(area, IslandResolve::resolve(space));
}

// Rebuilt on the next turn of the loop: never inside the click that asked for it.
void IslandWorldWithDrawer::scheduleRebuild()
{
    // Several changes in one turn of the loop, such as new spaces, new items and a new index, cost
    // a single rebuild.
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    // With this widget as context, the call is dropped if the widget is destroyed first. The flag
    // is tested again because rebuildNow may have done the work in the meantime.
    QTimer::singleShot(0, this, [this] {
        if (rebuildQueued_)
            rebuild();
    });
}

void IslandWorldWithDrawer::rebuildNow()
{
    rebuild();
}

void IslandWorldWithDrawer::rebuild()
{
    // Cleared before the work, so that a change asked for during the rebuild queues another one.
    rebuildQueued_ = false;
    // A layout item does not own its widget, so both are deleted; the stretch at the end has no
    // widget, and deleting null does nothing. The widgets die at once, which is why a click
    // handler inside them must go through scheduleRebuild.
    while (QLayoutItem* item = stack_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<Space> space = IslandDrawerRules::currentSpace(spaces_, current_);
    drawer_->setVisible(space.has_value());
    if (!space)
        return;
    // Read once, so that the aging banner and the task list are judged at the same moment.
    const QDateTime now = now_();
    const QList<Item> tasks = IslandDrawerRules::tasksOf(items_, space->id);
    stack_->addWidget(buildHeader(*space));
    // With calmWorld on, the age handed to the banner is 0 however many tasks are overdue; the
    // overdue count itself is still taken.
    const bool calm = data_.preferences() && data_.preferences()->behaviorEnabled(QStringLiteral("calmWorld"));
    // The user's thresholds are stored as text; when none are stored, the default thresholds in
    // the same raw form are parsed instead.
    const IslandAging::Thresholds thresholds(UserDefaults::standard()
                                                 .value(QStringLiteral("world.aging"), IslandAging::Thresholds().raw())
                                                 .toString());
    const int overdue = int(IslandAging::overdue(tasks, now).size());
    const int age = calm ? 0 : IslandAging::age(tasks, now);
    // A fresh island's banner takes no room, so it gets no row of the stack
    // either: an empty row would still bring its spacing.
    if (IslandAging::stage(age, thresholds) != IslandAging::Stage::fresh) {
        // The click only flips the flag and queues a rebuild, so the banner is not deleted while
        // its own handler runs.
        auto* banner = new AgingBanner(age, thresholds, overdue, cleaning_, [this] { clean(); });
        stack_->addWidget(island_world_drawer::padded(banner, content_));
    }
    // Collapsed, the places come first and the ask bar after them; expanded, the ask bar leads and
    // chips, tasks and goals follow. Only the rows of the present state are built.
    if (!drawer_->isExpanded()) {
        stack_->addWidget(buildPlaces(*space, tasks));
        stack_->addWidget(buildAsk(*space));
    } else {
        stack_->addWidget(buildAsk(*space));
        // The chips get the unfiltered tasks, so their counts do not shrink when a place is
        // chosen; only the list below is filtered.
        stack_->addWidget(buildChips(*space, tasks));
        stack_->addWidget(buildList(*space, IslandDrawerRules::shown(tasks, area_, cleaning_, now)));
        stack_->addWidget(island_world_drawer::padded(new IslandGoalsSection(data_, space->id), content_));
    }
    // Takes up the spare height, so that short content stays at the top.
    stack_->addStretch(1);
}

QWidget* IslandWorldWithDrawer::buildHeader(const Space& space)
{
    auto* header = new QWidget(content_);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    column->setSpacing(int(Theme::Space::xs) + 2);
    auto* name = new QLabel(SpaceDisplay::displayName(space), header);
    name->setObjectName(QStringLiteral("island.drawer.name"));
    name->setAlignment(Qt::AlignCenter);
    ThemedText::apply(name, TypeScale::Style::headline, Theme::text());
    column->addWidget(name);
    // A single island gets no dots. The index is clamped, so a dot is marked even when the host's
    // index is past the end.
    if (spaces_.size() >= 2)
        column->addWidget(new island_world_drawer::Dots(int(spaces_.size()), IslandDrawerRules::clamped(current_, spaces_.size()),
                                                        header),
                          0, Qt::AlignHCenter);
    return header;
}

// Builds one button per place, each with its title and task count, in the order PixelScene gives.
// The count turns to the danger colour when the place's mark is hot.
QWidget* IslandWorldWithDrawer::buildPlaces(const Space& space, const QList<Item>& tasks)
{
    auto* row = new QWidget(content_);
    row->setObjectName(QStringLiteral("island.places"));
    row->setAccessibleName(L10n::Islands::places());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    layout->setSpacing(int(Theme::Space::s));
    const QMap<QString, PixelScene::Mark> marks = PixelScene::marks(tasks, now_());
    for (const QString& area : PixelScene::areas()) {
        // A place without an entry yields a default-built mark, so its button still appears.
        const PixelScene::Mark mark = marks.value(area);
        // A bordered button.
        auto* label = new RoundedFill(Theme::surface(), Theme::Radius::control);
        label->setOutline(Theme::border());
        auto* column = new QVBoxLayout(label);
        column->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
        column->setSpacing(2);
        auto* title = new QLabel(areaTitle(space, area), label);
        title->setAlignment(Qt::AlignCenter);
        ThemedText::apply(title, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
        column->addWidget(title);
        auto* count = new QLabel(L10n::Islands::placeCount(mark.count), label);
        count->setAlignment(Qt::AlignCenter);
        ThemedText::apply(count, TypeScale::Style::caption, mark.hot ? Theme::danger() : Theme::textMuted());
        column->addWidget(count);
        // The handler holds its own copies of the space and area, because spaces_ can be replaced
        // while the button still exists.
        auto* button = pressButton(
            [this, space, area] {
                if (actions_.onArea)
                    actions_.onArea(space, area);
            },
            label, row);
        button->setObjectName(QStringLiteral("island.place.") + area);
        // The texts sit in labels inside the button, so the button is given both as its accessible
        // name.
        button->setAccessibleName(title->text() + QStringLiteral(", ") + count->text());
        // Ignoring the width hint, together with the equal stretch, makes all the buttons equally
        // wide however long their titles are.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setAutoFillBackground(false);
        layout->addWidget(button, 1);
    }
    return row;
}

// Both actions first hand the router this island's id and then make their request, so the id is in
// place when quick add or voice starts. The id is copied because the handlers outlive the `space`
// reference.
QWidget* IslandWorldWithDrawer::buildAsk(const Space& space)
{
    auto* block = new QWidget(content_);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    column->setSpacing(int(Theme::Space::s));
    AppRouter& router = data_.router();
    const QString id = space.id;
    column->addWidget(new AskBar(
        L10n::Islands::Drawer::ask(),
        [&router, id] {
            router.setQuickAddSpaceId(id);
            router.setShowsQuickAdd(true);
        },
        [&router, id] {
            router.setWorldSpaceId(id);
            router.requestVoice(false, false);
        },
        block));
    column->addWidget(new VoiceInboxInline(data_, block));
    return block;
}

// The first chip is on while no area is chosen. An empty optional equals no string, so the place
// chips are then all off.
QWidget* IslandWorldWithDrawer::buildChips(const Space& space, const QList<Item>& tasks)
{
    auto* all = new IslandChip(IslandDrawerRules::chipTitle(L10n::Islands::Drawer::all(), int(tasks.size())), !area_,
                               [this] { setArea(std::nullopt); });
    all->setObjectName(QStringLiteral("island.chip.all"));
    QList<IslandChip*> chips{all};
    for (const QString& area : PixelScene::areas()) {
        auto* chip = new IslandChip(IslandDrawerRules::chipTitle(areaTitle(space, area), IslandDrawerRules::countAt(tasks, area)),
                                    area_ == area, [this, area] { setArea(area); });
        chip->setObjectName(QStringLiteral("island.chip.") + area);
        chips.append(chip);
    }
    return chipScroll(chips, int(Theme::Space::l), content_);
}

// The empty card also appears when the filters leave nothing, even if the island has other tasks.
// Its action opens quick add for this island.
QWidget* IslandWorldWithDrawer::buildList(const Space& space, const QList<Item>& shown)
{
    QWidget* list = nullptr;
    if (shown.isEmpty()) {
        AppRouter& router = data_.router();
        const QString id = space.id;
        list = new VovuvadoEmpty(SpaceDisplay::displayName(space), [&router, id] {
            router.setQuickAddSpaceId(id);
            router.setShowsQuickAdd(true);
        });
    } else {
        auto* card = new IslandCard;
        for (int i = 0; i < shown.size(); ++i) {
            // Copied because the row's handlers outlive `shown`; they act on the item as it was at
            // the rebuild.
            const Item item = shown.at(i);
            // The divider goes under each row but the last: with three tasks the flags are true,
            // true, false.
            card->addWidget(new IslandTaskRow(
                data_, item, areaTitle(space, PixelScene::area(item)), i + 1 < shown.size(),
                [this, item] { data_.toggleDone(item); },
                [this, item] {
                    if (actions_.onOpen)
                        actions_.onOpen(item);
                }));
        }
        list = card;
    }
    // The card and the empty state share this name, so a lookup by name finds whichever was built.
    list->setObjectName(QStringLiteral("island.drawer.tasks"));
    return island_world_drawer::padded(list, content_);
}

void IslandWorldWithDrawer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The world's lower 24 points lie under the collapsed drawer.
    const int worldHeight = std::max(0, height() - (peek - island_world_drawer::underDrawer));
    // At a height of 800 the world is 800 - (316 - 24) = 508 high and the collapsed drawer starts
    // at 800 - 316 = 484, which gives the overlap of 24. At 292 or less the world's height is 0.
    world_->setGeometry(0, 0, width(), worldHeight);
    drawer_->setGeometry(rect());
    drawer_->setTops(std::max(0, height() - peek), island_world_drawer::expandedTop);
}

void IslandWorldWithDrawer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Forgetting the last id makes tellRouter send it on each show, even if the island has not
    // changed since.
    toldId_.reset();
    tellRouter();
}

void IslandWorldWithDrawer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The rows take their texts when they are built, so a new language reaches them only through a
    // rebuild.
    if (event->type() == QEvent::LanguageChange)
        scheduleRebuild();
}
