#pragma once

#include "DozudOru/spaces/SpaceViewMode.h"
#include "DozudOru/spaces/SpacesSheet.h"
#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class AppData;
class Route;

// The state of the spaces home screen: the user's spaces and circles
// (the local cache first, then the service), the loading and error states,
// the sheet presented, and the operations its rows and menus start.
//
// Loads start on appearance (start()), whenever the circles revision of the
// application state rises, when the connection comes back and from the
// retry button; a newer load drops what an older one would still apply.
class SpacesModel : public QObject {
    Q_OBJECT
public:
    explicit SpacesModel(AppData& data, QObject* parent = nullptr);

    // The client the screen's sheets call; the application state's.
    ZazorClient client() const;
    AppData* data() const;

    const QList<Space>& spaces() const { return spaces_; }
    const QList<FamilyCircle>& circles() const { return circles_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<SpacesSheet>& sheet() const { return sheet_; }
    // The sheet's identity, empty when none.
    QString sheetIdentity() const { return sheet_ ? sheet_->identity() : QString(); }

    QList<Space> personalSpaces() const;
    QList<Space> circleSpaces(const FamilyCircle& circle) const;
    QList<Space> sharedSpaces() const;
    std::optional<Space> space(const QString& id) const;

    // The first load of a shown screen; later ones follow the application.
    void start();
    QCoro::Task<> load();
    // Starts a load without waiting for it (retry, refresh).
    void reload();

    // The stored raw value of the chosen mode ("world.view"), "list" when
    // unset. The world map shows the list layout as well.
    QString viewMode() const;
    void setViewMode(SpaceViewMode mode);

    void setSheet(std::optional<SpacesSheet> sheet);
    void replaceSpace(const Space& space);
    void removeSpace(const Space& space);
    void cacheCircles();
    // The new-space sheet's completions: the space (and the circle the
    // sheet made) join the lists, are stored, and the new space opens.
    void spaceCreated(const Space& space, const std::optional<FamilyCircle>& circle);
    void circleCreated(const Space& space, const std::optional<FamilyCircle>& circle);
    void openCreatedSpace(const Space& space);
    // Puts a circle at an index of `circles`; nothing when the list is
    // shorter.
    void setCircle(qsizetype index, const FamilyCircle& circle);
    // The circle sheet's answers: a circle changed, or one the user left
    // or disbanded (its islands go with it).
    void circleChanged(const FamilyCircle& circle);
    void circleGone(const FamilyCircle& circle);

    // Asks the service to change the favourite mark; the list changes only
    // with its answer, and a failure changes nothing.
    QCoro::Task<> toggleFavorite(Space space);
    void startToggleFavorite(const Space& space);

    // Navigation on the spaces tab's path.
    void openSpace(const QString& spaceId);
    void openSmartList(const QString& routeWord);
    void openCircle(const QString& circleId);
    // Router requests of the toolbar.
    void newSpace();
    void showSettings();
    void showSearch();
    void showQuickAdd();
    void joinWithInvitation();

Q_SIGNALS:
    // spaces or circles changed.
    void listChanged();
    // isLoading or error changed.
    void stateChanged();
    void sheetChanged();
    void viewModeChanged();

private:
    void push(const Route& route);
    QCoro::Task<> loadBody(TaskGuard guard);
    void setState(bool loading, std::optional<QString> error);
    void saveSpaces();
    void appendCreated(const Space& space, const std::optional<FamilyCircle>& circle);
    void followConnection();

    QPointer<AppData> data_;
    KeyedTasks* tasks_;
    QList<Space> spaces_;
    QList<FamilyCircle> circles_;
    bool isLoading_ = true;
    std::optional<QString> error_;
    std::optional<SpacesSheet> sheet_;
    bool wasDisconnected_ = false;
    bool started_ = false;
};
