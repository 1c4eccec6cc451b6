#pragma once

#include "DozudOru/islands/IslandMenu.h"
#include "DozudOru/islands/IslandsListRules.h"

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class IslandSegment;
class IslandListCard;
class ListRowMotion;
class PressButton;
class QGridLayout;
class QLabel;
class QScrollArea;

// The islands page: a games button and "New island" at the top, the
// filter segments (all, family, shared, mine, each with its count) and a
// grid of island cards, as many 270-point columns as fit. The host hands
// it the islands, circles and items it holds; the page keeps only the
// chosen filter.
//
// Object names: "islands.page", "islands.games", "islands.new",
// "islands.filter.<raw>", "islands.grid" and each card's.
class IslandsListView : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QList<Space> spaces;
        QList<FamilyCircle> circles;
        QList<Item> items;
        std::optional<QString> me;
        bool operator==(const Inputs&) const = default;
    };

    IslandsListView(AppData& data, IslandMenuActions menu, QWidget* parent = nullptr);

    void setInputs(const Inputs& inputs);
    const Inputs& inputs() const { return inputs_; }
    IslandsListRules::Filter filter() const { return filter_; }
    void setFilter(IslandsListRules::Filter filter);
    QList<IslandListCard*> cards() const { return cards_; }
    // Columns of the grid at this width of the page's column.
    static int columns(int width);
    // The clock the cards are counted at (tests, the gallery).
    void setNow(std::function<QDateTime()> now);

Q_SIGNALS:
    void openRequested(const Space& space);
    void newRequested();
    void gamesRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The cards on screen by their island, where they stand in the grid.
    QHash<QString, QRect> shownCards() const;
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildFilters(QWidget* parent);
    void rebuild();
    void placeCards();
    void retranslate();

    AppData& data_;
    IslandMenuActions menu_;
    Inputs inputs_;
    IslandsListRules::Filter filter_ = IslandsListRules::Filter::all;
    std::function<QDateTime()> now_;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QList<IslandSegment*> segments_;
    QList<IslandListCard*> cards_;
    // Carries the cards to their places when the filter changes.
    ListRowMotion* motion_ = nullptr;
    PressButton* games_ = nullptr;
    PressButton* new_ = nullptr;
    QLabel* newLabel_ = nullptr;
    int placedColumns_ = 0;
};
