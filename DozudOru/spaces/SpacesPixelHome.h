#pragma once

#include "api/records/Dailies.h"
#include "api/records/GuideState.h"
#include "api/records/Space.h"
#include "api/records/Item.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

class IslandWorldWithDrawer;
class IslandsListView;
class KeyedTasks;
class QStackedWidget;
class SheetHost;
class SpacesModel;
class TaskGuard;

// The spaces home while the pixel world is on: the islands page, and once
// an island is opened, the island world with its drawer, a back pill, the
// circle pill and the island's "more" menu over it. Both draw from the
// open items the local store holds, watched while the presentation shows.
//
// Object names: "spaces.pixel", "islands.backToList", "islands.circlePill",
// "islands.world.more".
class SpacesPixelHome : public QWidget {
    Q_OBJECT
public:
    explicit SpacesPixelHome(SpacesModel& model, QWidget* parent = nullptr);
    ~SpacesPixelHome() override;

    IslandsListView* list() const { return list_; }
    IslandWorldWithDrawer* world() const { return world_; }
    bool worldOpen() const { return worldOpen_; }
    int pixelIndex() const { return pixelIndex_; }
    // Opens the island world at this island (the first when it is not listed).
    void openIsland(const QString& spaceId);
    void showList();
    // The open items, as the store last gave them (tests, the gallery).
    void setItems(const QList<Item>& items);
    const QList<Item>& items() const { return items_; }

Q_SIGNALS:
    void itemsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildWorldPage();
    void refresh();
    void refreshPills();
    void followRouter();
    void openRequestedWorld();
    void showWorld();
    void openHouse(const Space& space);
    void reloadGuide();
    void worldAppeared();
    void followGuide();
    QCoro::Task<> watchItems(TaskGuard guard);

    SpacesModel& model_;
    QStackedWidget* stack_ = nullptr;
    IslandsListView* list_ = nullptr;
    QWidget* worldPage_ = nullptr;
    IslandWorldWithDrawer* world_ = nullptr;
    QWidget* pills_ = nullptr;
    QWidget* back_ = nullptr;
    QWidget* circle_ = nullptr;
    QWidget* more_ = nullptr;
    KeyedTasks* tasks_ = nullptr;
    QList<Item> items_;
    SheetHost* guide_ = nullptr;
    std::optional<GuideState> guideState_;
    std::optional<Dailies> dailies_;
    int pixelIndex_ = 0;
    bool worldOpen_ = false;
    qint64 seenReset_ = 0;
    // The router's world request last followed: its revision and island.
    std::pair<qint64, QString> followedRequest_{-1, QString()};
};
