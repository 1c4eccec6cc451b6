#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppData;
class PixelWorldView;
class PullSheet;
class QVBoxLayout;
class SheetHost;

// The island world: the pixel world of the islands fills the view, and a
// pull-up drawer over its lower part holds the island in view: its name,
// position dots, the aging banner, then, collapsed, a button per place and
// the ask bar; expanded, the ask bar, place chips, the island's tasks (or
// the empty island card) and its goals. Moving in the world or sailing
// with the boat changes the island; the drawer follows it.
//
// Object names: "island.world", "island.drawer", "island.drawer.name",
// "island.drawer.dots", "island.place.<area>", "island.chip.all",
// "island.chip.<area>", "island.drawer.tasks".
class IslandWorldWithDrawer : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // None: the world's mascot shows its own hint.
        std::function<void()> onVovuvado;
        std::function<void(const Space&, const QString&)> onArea;
        std::function<void(const Item&)> onOpen;
    };
    // The collapsed drawer's height.
    static constexpr int peek = 316;

    IslandWorldWithDrawer(AppData& data, Actions actions, QWidget* parent = nullptr);

    void setSpaces(const QList<Space>& spaces);
    void setItems(const QList<Item>& items);
    // The host's index; not limited here.
    void setCurrent(int current);
    int current() const { return current_; }
    void setOnVovuvado(std::function<void()> onVovuvado);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    const std::optional<QString>& area() const { return area_; }
    bool cleaning() const { return cleaning_; }
    // The tasks the expanded list shows.
    QList<Item> shownTasks() const;
    PixelWorldView* world() const { return world_; }
    PullSheet* drawer() const { return drawer_; }
    // The clock the tasks are judged at (tests, the gallery).
    void setNow(std::function<QDateTime()> now);
    // Lays the drawer out again now (tests).
    void rebuildNow();

Q_SIGNALS:
    // The island in view changed, from the world or the boat.
    void currentChanged(int current);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void pick(int index);
    void setArea(const std::optional<QString>& area);
    void clean();
    void sail();
    void tellRouter();
    void scheduleRebuild();
    void rebuild();
    QWidget* buildHeader(const Space& space);
    QWidget* buildPlaces(const Space& space, const QList<Item>& tasks);
    QWidget* buildAsk(const Space& space);
    QWidget* buildChips(const Space& space, const QList<Item>& tasks);
    QWidget* buildList(const Space& space, const QList<Item>& shown);
    QString areaTitle(const Space& space, const QString& area) const;

    AppData& data_;
    Actions actions_;
    QList<Space> spaces_;
    QList<Item> items_;
    int current_ = 0;
    std::optional<QString> area_;
    bool cleaning_ = false;
    std::optional<QString> toldId_;
    std::function<QDateTime()> now_;
    PixelWorldView* world_ = nullptr;
    PullSheet* drawer_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* stack_ = nullptr;
    SheetHost* boat_ = nullptr;
    bool rebuildQueued_ = false;
};
