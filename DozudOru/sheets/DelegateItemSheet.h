#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AppData;
class ItemCardModel;
class QVBoxLayout;
class SheetHost;

// Hands a task over by first moving it to a shared island of a circle the
// other person belongs to: the islands the user may move it to, grouped by
// circle, a confirmation, then the move (an ordinary local edit of the
// task's island, queued for sync). After a move the card reloads its people
// and goes on to the assignee chooser. Once the sheet is gone, nothing it
// started calls back: a move still running then ends without `onMoved`.
class DelegateItemSheet : public Screen {
    Q_OBJECT
public:
    // Receives the created island and, when one was made, its circle.
    using Created = std::function<void(const Space&, const std::optional<FamilyCircle>&)>;
    // Builds the sheet that creates a circle with a first island.
    using NewCircleSheet = std::function<QWidget*(const QList<FamilyCircle>& circles, Created onCreated)>;

    DelegateItemSheet(AppData& data, ItemCardModel& model, ZazorClient client, std::function<void()> onMoved,
                      NewCircleSheet newCircle = {}, QWidget* parent = nullptr);

    const QList<FamilyCircle>& circles() const { return circles_; }
    QList<Space> targets() const;
    const std::optional<Space>& selected() const { return selected_; }
    bool busy() const { return busy_; }

    QCoro::Task<> loadCircles();
    // An island picked: asks for confirmation.
    void select(const Space& island);
    // The confirmation's answer.
    QCoro::Task<> confirmMove();
    void cancelMove();
    void created(const Space& island, const std::optional<FamilyCircle>& circle);

private:
    void rebuild();
    // The illustrated header of the pixel world.
    void refreshHero();
    void close();

    AppData& data_;
    ItemCardModel& model_;
    ZazorClient client_;
    std::function<void()> onMoved_;
    NewCircleSheet newCircle_;
    QList<FamilyCircle> circles_;
    std::optional<Space> selected_;
    bool busy_ = false;
    QVBoxLayout* sections_;
    QVBoxLayout* heroSlot_ = nullptr;
    QWidget* hero_ = nullptr;
    std::optional<Space> heroIsland_;
    QWidget* list_;
    SheetHost* newCircleHost_;
    bool showsNewCircle_ = false;
};
