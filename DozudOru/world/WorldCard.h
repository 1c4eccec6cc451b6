#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class AppPreferences;
class Clock;
class PixelWorldView;
class QLabel;
class TodayHeaderBar;
class QToolButton;

// The pixel world of the user's islands in a rounded card, with the Today
// header over its top edge (the date and greeting, which open the profile,
// and the energy chip) and the island bar over its bottom edge: the
// island's name (or "All islands" in the overview) with a dot per island,
// the door into its house and, for who may style it, the brush. Stepping
// between islands in the scene picks the island the host filters by;
// stepping past either end shows every island and clears the pick.
class WorldCard : public QWidget {
    Q_OBJECT
public:
    WorldCard(int height, QWidget* parent = nullptr);

    PixelWorldView* scene() const { return scene_; }
    void setSpaces(const QList<Space>& spaces);
    void setItems(const QList<Item>& items);
    void setPreferences(AppPreferences* preferences);
    // What the scene shows of the application: its lantern, beacons, plants.
    void setAppData(AppData* data);
    // Who may style which island.
    void setCircles(const QList<FamilyCircle>& circles, const std::optional<QString>& me);
    // The header over the top edge, with the signed-in user's name.
    void showHeader(const std::optional<QString>& name, const QDateTime& now);
    // The position in the islands of the one shown, in range or not.
    void setIndex(int index);
    // Every island at once, or the island in view again.
    void setOverview(bool overview);
    // The island switch of the boat's pick and of a tap on an island: that
    // island, out of the overview.
    void pickIndex(int index);
    // The boat trip's clock; the system's by default.
    void setClock(Clock& clock);
    // The island in view, if the scene's index lies within the islands.
    std::optional<Space> currentSpace() const;

Q_SIGNALS:
    // Picked in the scene; none for the overview.
    void islandPicked(const std::optional<QString>& spaceId);
    void areaChosen(const Space& space, const QString& area);
    void editRequested(const Space& space);
    void profileRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A click in the scene's rounded corners, which the scene leaves to the
    // card, still reaches the scene.
    void handOn(QMouseEvent* event);
    void showBar();
    void pick();

    PixelWorldView* scene_;
    QWidget* bar_;
    QLabel* name_;
    QWidget* dots_;
    QToolButton* door_;
    QToolButton* brush_;
    TodayHeaderBar* header_ = nullptr;
    QList<Space> spaces_;
    QList<FamilyCircle> circles_;
    std::optional<QString> me_;
    Clock* clock_;
    bool picking_ = false;
};
