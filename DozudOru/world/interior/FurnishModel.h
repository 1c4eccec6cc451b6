#pragma once

#include "ZazorKit/world/PlacedPiece.h"
#include "api/client/ZazorClient.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

class AppData;
struct WorldAtlas;

// The furnishing of one house: which piece kinds the grid offers (for all
// rooms or one), what the world configuration says of each, where a new
// piece of the selected kind goes and which stored piece Remove takes. Every
// placement and removal is saved at once as the space's new room; the
// service's space goes back to the presenter, which passes the saved pieces
// in again.
class FurnishModel : public QObject {
    Q_OBJECT
public:
    struct Offer {
        enum class Kind { free, priced, disabled };
        Kind kind = Kind::free;
        qint64 price = 0;
        bool operator==(const Offer&) const = default;
    };

    FurnishModel(AppData& data, Space space, QString house, QList<SpaceRoom::Piece> pieces,
                 std::function<void(const Space&)> onSaved, std::optional<QString> room,
                 const WorldAtlas* atlas, QObject* parent = nullptr);
    ~FurnishModel() override;

    const QString& house() const { return house_; }
    const QList<SpaceRoom::Piece>& pieces() const { return pieces_; }
    // The presenter's saved list.
    void setPieces(const QList<SpaceRoom::Piece>& pieces);
    const std::optional<QString>& room() const { return room_; }
    void setRoom(const std::optional<QString>& room);
    const std::optional<QString>& kind() const { return kind_; }
    void setKind(const QString& kind);
    const std::optional<Components::Schemas::WorldConfig>& config() const { return config_; }
    void setConfig(const std::optional<Components::Schemas::WorldConfig>& config);
    bool isSaving() const { return saving_; }
    const std::optional<QString>& message() const { return message_; }

    QList<PlacedPiece> placedPieces() const;
    QStringList roomIds() const;
    Offer offer(const QString& kind) const;
    std::optional<QString> placeRoom() const;
    QStringList offeredKinds() const;
    bool isPlaced(const QString& kind) const;
    // The stored piece Remove takes, if any.
    std::optional<SpaceRoom::Piece> removable() const;

    void place();
    void remove();
    QCoro::Task<> loadConfig();

    // "p-" and eight lower-case hexadecimal digits.
    static QString newPieceId();

Q_SIGNALS:
    void changed();

private:
    void save(QList<SpaceRoom::Piece> pieces);
    QCoro::Task<> run(QList<SpaceRoom::Piece> pieces);

    AppData& data_;
    Space space_;
    QString house_;
    QList<SpaceRoom::Piece> pieces_;
    std::function<void(const Space&)> onSaved_;
    std::optional<QString> room_;
    std::optional<QString> kind_;
    const WorldAtlas* atlas_;
    std::optional<Components::Schemas::WorldConfig> config_;
    bool saving_ = false;
    std::optional<QString> message_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
