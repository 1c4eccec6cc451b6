#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class AppPreferences;
class PixelWorldView;
class QLabel;
class QToolButton;

// The pixel world of the user's islands in a rounded card, with the island
// bar over its bottom edge: the island's name (or "All islands" in the
// overview) and the door into its house. Stepping between islands in the
// scene picks the island the host filters by; stepping past either end shows
// every island and clears the pick.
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
    // The island shown; none leaves it as it is.
    void setIsland(const std::optional<QString>& spaceId);

Q_SIGNALS:
    // Picked in the scene; none for the overview.
    void islandPicked(const std::optional<QString>& spaceId);
    void areaChosen(const Space& space, const QString& area);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showBar();
    void pick();

    PixelWorldView* scene_;
    QWidget* bar_;
    QLabel* name_;
    QToolButton* door_;
    QList<Space> spaces_;
};
