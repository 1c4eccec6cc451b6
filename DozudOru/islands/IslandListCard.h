#pragma once

#include "DozudOru/islands/IslandMenu.h"
#include "DozudOru/islands/IslandsListRules.h"

#include <QtWidgets/QWidget>

#include <functional>

class AppPreferences;
class IslandThumbView;
class PressButton;
class QToolButton;
class ZazorClient;

// One island on the islands page: its live picture, 170 high, with the
// name, the count line and a goal badge over a dark fade at the bottom,
// the first three active members' portraits (and "+N"), the circle chip
// and the private mark at the top, and the "more" button in the top-right
// corner. A press anywhere but the "more" button opens the island; its
// context menu is the island menu.
//
// Object names: "islands.card.<id>", and inside it "islands.card.title",
// "islands.card.count", "islands.card.badge", "islands.card.circle",
// "islands.card.private", "islands.card.more", "islands.card.members".
class IslandListCard : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        Space space;
        QList<FamilyCircle> circles;
        IslandsListRules::Card card;
        std::optional<GoalMath::Badge> badge;
        std::optional<QString> me;
        IslandMenuActions menu;
        // Where the circle's look picture is fetched from; none: the
        // circle's chip shows the drawn symbol.
        std::function<ZazorClient()> client{};
    };
    static constexpr int cardHeight = 170;

    IslandListCard(Inputs inputs, std::function<void(const Space&)> onOpen, QWidget* parent = nullptr);

    const Space& space() const { return inputs_.space; }
    IslandThumbView* thumb() const { return thumb_; }
    PressButton* button() const { return button_; }
    void setPreferences(AppPreferences* preferences);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBottom(QWidget* parent);
    QWidget* buildTop(QWidget* parent);
    QWidget* circleLook(const FamilyCircle& circle, QWidget* parent) const;
    void declareBackdrop();

    Inputs inputs_;
    IslandThumbView* thumb_ = nullptr;
    PressButton* button_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* bottom_ = nullptr;
    QWidget* top_ = nullptr;
    QToolButton* more_ = nullptr;
    // The colour last declared behind the texts.
    QString backdrop_;
};
