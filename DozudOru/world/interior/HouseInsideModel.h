#pragma once

#include "ZazorKit/scene/InteriorItems.h"
#include "ZazorWorld/interior/InteriorEngine.h"
#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

class AppData;

// The visit inside one island's house: the place chosen (the whole house, a
// room or a piece), the text of the add field, whether the furnishing sheet
// is up, the furniture saved during the visit and the people at home.
// Everything shown is derived afresh from these and the space's tasks.
class HouseInsideModel : public QObject {
    Q_OBJECT
public:
    struct SceneSize {
        double width = 0;
        double height = 0;
        double scale = 1;
        bool wide = false;
        bool operator==(const SceneSize&) const = default;
    };

    HouseInsideModel(AppData& data, Space space, QList<Item> items, bool canFurnish,
                     const WorldAtlas* atlas, QObject* parent = nullptr);
    ~HouseInsideModel() override;

    AppData& data() const { return data_; }
    const Space& space() const { return space_; }
    const QList<Item>& items() const { return items_; }
    void setItems(const QList<Item>& items);
    bool canFurnish() const { return canFurnish_; }
    const WorldAtlas* atlas() const { return atlas_; }

    const std::optional<QString>& room() const { return room_; }
    const std::optional<QString>& pieceId() const { return pieceId_; }
    void select(const std::optional<QString>& room, const std::optional<QString>& pieceId);
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool furnishing() const { return furnishing_; }
    void setFurnishing(bool furnishing);
    const QList<MemberPresence>& people() const { return people_; }
    void setPeople(const QList<MemberPresence>& people);

    QString house() const;
    QList<SpaceRoom::Piece> storedPieces() const;
    QList<PlacedPiece> placedPieces() const;
    QList<Item> openItems() const;
    std::optional<PlacedPiece> selectedPiece() const;
    InteriorItems interiorItems() const;
    QList<Interiors::Room> layoutRooms() const;
    QList<Resident> residents() const;
    QList<Item> shownItems() const;
    // The open tasks of the whole house.
    QList<Item> houseItems() const;
    // The room the furnishing sheet opens on.
    std::optional<QString> focusRoom() const;

    static SceneSize sceneSize(double width, double height, const WorldAtlas* atlas);
    static PixelScene::Mark mark(const QList<Item>& items, const QDateTime& now);
    // Thresholds from "world.aging"; age 0 while "calmWorld" is on.
    int age(const QDateTime& now) const;
    InteriorEngine::State state(const QDateTime& now) const;
    QString key(const QDateTime& now) const;

    // A tap on the picture at scene pixels.
    void tap(qint64 x, qint64 y);
    // A room tag: the room, or the whole house when it is chosen already.
    void tapRoomTag(const QString& room);
    QString roomTagLabel(const Interiors::Room& room) const;
    QString caption() const;
    QString addTitle() const;
    QString emptyText() const;
    // The room named under a task of the whole house.
    QString whereLine(const Item& item) const;
    // Adds the draft as a task at the chosen place.
    void addHere();

    // The saved furniture of the sheet.
    void furnitureSaved(const Space& saved);
    QCoro::Task<> loadPeople();

    void setOnSpaceUpdated(std::function<void(const Space&)> onSpaceUpdated)
    {
        onSpaceUpdated_ = std::move(onSpaceUpdated);
    }

Q_SIGNALS:
    void changed();
    // The pieces stored after a save, for the open furnishing sheet.
    void piecesSaved(const QList<SpaceRoom::Piece>& pieces);

private:
    AppData& data_;
    Space space_;
    QList<Item> items_;
    bool canFurnish_;
    const WorldAtlas* atlas_;
    std::optional<QString> room_;
    std::optional<QString> pieceId_;
    QString draft_;
    bool furnishing_ = false;
    std::optional<QList<SpaceRoom::Piece>> stored_;
    QList<MemberPresence> people_;
    std::function<void(const Space&)> onSpaceUpdated_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
