/*
 * Builds the islands page and makes its cards again when the inputs, the filter, the clock or the
 * language change. Each of these paths ends in rebuild(), which rewrites the segment texts,
 * replaces the cards and has placeCards() put them in the grid. A resize runs placeCards() alone,
 * which moves the existing cards if the number of columns has changed. A change of filter also
 * wraps the rebuild in the motion, which compares where the cards stood before and after. Clicks
 * leave the page as signals.
 */
#include "DozudOru/islands/IslandsListView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/islands/IslandSegment.h"
#include "DozudOru/islands/IslandListCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ListRowMotion.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Shell.h"
#include "platform/clock/Clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace islands_list_view {

constexpr int maxWidth = 1140;
constexpr int minColumn = 270;
// Both the grid's spacing and the sum in columns() use this, so the computed number of columns
// really fits.
constexpr int gap = 12;
constexpr int buttonHeight = 40;
constexpr qreal buttonRadius = 12;
// The spring of a change of filter.
constexpr SpringMotion filterSpring{0.28, 0.85};

}  // namespace islands_list_view

// `data` is held by reference, by the default clock too, so it must outlive the page.
IslandsListView::IslandsListView(AppData& data, IslandMenuActions menu, QWidget* parent)
    : QWidget(parent), data_(data), menu_(std::move(menu)), now_([&data] { return data.clock().now(); })
{
    setObjectName(QStringLiteral("islands.page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("islands.scroll"));
    // Lets the page follow the width of the viewport; without it the column would not grow and
    // placeCards() would not see more room.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll_);

    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    const int pad = int(Theme::Space::l);
    centre->setContentsMargins(pad, pad, pad, pad);
    column_ = new QWidget(page);
    column_->setMaximumWidth(islands_list_view::maxWidth);
    // The column fills the page until it reaches its maximum width.
    centre->addWidget(column_);
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(int(Theme::Space::m));
    stack->addWidget(buildHeader(column_));
    stack->addWidget(buildFilters(column_));
    grid_ = new QWidget(column_);
    grid_->setObjectName(QStringLiteral("islands.grid"));
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(islands_list_view::gap);
    stack->addWidget(grid_);
    stack->addStretch(1);
    scroll_->setWidget(page);
    // Needs grid_ to exist, and must itself exist before the first setFilter(), which uses it
    // unchecked.
    motion_ = new ListRowMotion(
        grid_, [this] { return shownCards(); },
        // The grid and the page around it take their new sizes first.
        [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }, islands_list_view::filterSpring,
        [] { return Animations::enabled() && !Motion::reduceMotion(); }, this);
    // Comes last because it writes to the labels, buttons and segments made above. It also runs
    // the first rebuild(), which gives the segments their texts.
    retranslate();
}

QWidget* IslandsListView::buildHeader(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addStretch(1);

    auto* gamesPlate = new RoundedFill(Theme::surface(), islands_list_view::buttonRadius);
    auto* gamesRow = new QHBoxLayout(gamesPlate);
    gamesRow->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(gamesPlate);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(SymbolTable::icon(u"gamecontroller", Theme::text()).pixmap(TypeScale::size(TypeScale::Style::subheadline) + 4));
    gamesRow->addWidget(icon);
    games_ = pressButton([this] { Q_EMIT gamesRequested(); }, gamesPlate, row);
    games_->setObjectName(QStringLiteral("islands.games"));
    games_->setFixedSize(islands_list_view::buttonHeight, islands_list_view::buttonHeight);
    layout->addWidget(games_);

    auto* newPlate = new RoundedFill(Theme::text(), islands_list_view::buttonRadius);
    auto* newRow = new QHBoxLayout(newPlate);
    newRow->setContentsMargins(14, 0, 14, 0);
    newLabel_ = new QLabel(newPlate);
    newLabel_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(newLabel_, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::background());
    newRow->addWidget(newLabel_);
    // The plate is the button's content, and a press only emits the signal; making the island is
    // up to whoever listens.
    new_ = pressButton([this] { Q_EMIT newRequested(); }, newPlate, row);
    new_->setObjectName(QStringLiteral("islands.new"));
    new_->setFixedHeight(islands_list_view::buttonHeight);
    layout->addWidget(new_);
    return row;
}

QWidget* IslandsListView::buildFilters(QWidget* parent)
{
    auto* track = new RoundedFill(Theme::surface2(), islands_list_view::buttonRadius, parent);
    track->setObjectName(QStringLiteral("islands.filters"));
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    for (IslandsListRules::Filter filter : IslandsListRules::filters()) {
        // The title is empty for now: rebuild() sets it, since it holds a count that depends on
        // the inputs.
        auto* segment = new IslandSegment(QString(), filter == filter_, [this, filter] { setFilter(filter); }, track);
        segment->setObjectName(QStringLiteral("islands.filter.") + IslandsListRules::rawValue(filter));
        // Ignoring the text's own width, together with the equal stretch below, makes the segments
        // equally wide in each language and for each count.
        segment->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        segments_.append(segment);
        row->addWidget(segment, 1);
    }
    return track;
}

void IslandsListView::setInputs(const Inputs& inputs)
{
    // Equal inputs keep the present cards. With no cards on the page the rebuild runs anyway,
    // which is cheap.
    if (inputs == inputs_ && !cards_.isEmpty())
        return;
    inputs_ = inputs;
    rebuild();
}

void IslandsListView::setNow(std::function<QDateTime()> now)
{
    // The new clock is read at once by rebuild(), so it must be callable.
    now_ = std::move(now);
    rebuild();
}

void IslandsListView::setFilter(IslandsListRules::Filter filter)
{
    // Picking the current filter again neither remakes the cards nor starts the motion.
    if (filter == filter_)
        return;
    filter_ = filter;
    // Has to run before rebuild(), which deletes the old cards and their positions with them;
    // after() needs the new ones already in the grid.
    motion_->before();
    rebuild();
    motion_->after();
}

QHash<QString, QRect> IslandsListView::shownCards() const
{
    QHash<QString, QRect> shown;
    // In the grid's own coordinates, like the cards' geometry, and cut to what the scroll area
    // lets through. Cards scrolled out of sight are left out.
    const QRect visible = grid_->visibleRegion().boundingRect();
    for (const IslandListCard* card : cards_)
        if (card->isVisible() && card->geometry().intersects(visible))
            shown.insert(card->space().id, card->geometry());
    return shown;
}

int IslandsListView::columns(int width)
{
    // N columns have N - 1 gaps, so one gap is added to the width before dividing by 270 + 12. A
    // width of 552 gives 564 / 282 = 2 columns, 551 gives 1, and the full 1140 gives 4. A narrower
    // width still gets one column, which also keeps placeCards() from dividing by zero.
    return std::max(1, (width + islands_list_view::gap) / (islands_list_view::minColumn + islands_list_view::gap));
}

// The cards are made again from the inputs: each one's texts are worked
// out once, when it is made.
void IslandsListView::rebuild()
{
    for (int i = 0; i < segments_.size(); ++i) {
        const IslandsListRules::Filter filter = IslandsListRules::filters().at(i);
        // The counts cover all the islands of the inputs, not just those the current filter shows.
        segments_.at(i)->setTitle(IslandsListRules::segmentText(filter, inputs_.spaces, inputs_.circles));
        segments_.at(i)->setPicked(filter == filter_);
    }
    // Deletes the cards at once, so pointers taken earlier from cards() are invalid after this.
    qDeleteAll(cards_);
    cards_.clear();
    // Read once, so that all the cards judge lateness at the same moment.
    const QDateTime now = now_();
    for (const Space& space : std::as_const(inputs_.spaces)) {
        if (!IslandsListRules::admits(filter_, space, inputs_.circles))
            continue;
        IslandListCard::Inputs card{space,
                                    inputs_.circles,
                                    IslandsListRules::card(space, inputs_.circles, inputs_.items, now),
                                    data_.goals().badge(space.id),
                                    inputs_.me,
                                    menu_,
                                    [&data = data_] { return data.client(); }};
        auto* view = new IslandListCard(std::move(card), [this](const Space& opened) { Q_EMIT openRequested(opened); },
                                        grid_);
        view->setPreferences(data_.preferences());
        cards_.append(view);
    }
    // columns() never returns 0, so this makes placeCards() lay out the new cards even if the
    // number of columns is the same as before.
    placedColumns_ = 0;
    placeCards();
}

void IslandsListView::placeCards()
{
    const int columns = IslandsListView::columns(column_->width());
    if (columns == placedColumns_)
        return;
    placedColumns_ = columns;
    // Takes the card out of the layout only; the widget stays alive as a child of the grid.
    for (IslandListCard* card : std::as_const(cards_))
        gridLayout_->removeWidget(card);
    // A QGridLayout does not lose columns once it has had them. Going from 4 to 3, the fourth
    // would keep its stretch and hold a quarter of the width empty.
    for (int i = 0; i < gridLayout_->columnCount(); ++i)
        gridLayout_->setColumnStretch(i, 0);
    for (int i = 0; i < cards_.size(); ++i) {
        // Fills row by row: with 3 columns, card 4 (the fifth) goes to row 1, column 1.
        gridLayout_->addWidget(cards_.at(i), i / columns, i % columns);
        // A child made after its parent is already on screen stays hidden until it is shown
        // explicitly.
        cards_.at(i)->show();
    }
    for (int i = 0; i < columns; ++i)
        gridLayout_->setColumnStretch(i, 1);
}

void IslandsListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The column's width is known once the layout has run.
    QTimer::singleShot(0, this, &IslandsListView::placeCards);
}

void IslandsListView::retranslate()
{
    newLabel_->setText(L10n::Islands::List::new_());
    new_->setAccessibleName(L10n::Islands::List::new_());
    games_->setAccessibleName(L10n::Shell::games());
    games_->setToolTip(L10n::Shell::games());
    // The filter titles and the cards' texts are translated too, and are only worked out in a
    // rebuild.
    rebuild();
}

void IslandsListView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
