#pragma once

#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/WorldShop.h"
#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/records/IslandLook.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>
#include <optional>

class AppData;

// The editing state of one island's look: the look being edited, its name,
// the way of choosing and the category, the world configuration and the
// energy balance loaded when the sheet opens, the purchase waiting for
// confirmation and the error line. Choices change only the local look; Done
// saves it (and a changed name) with the service. Priced options are bought
// first and applied only once the service confirmed the purchase.
//
// A purchase is never sent twice: the items of a request in flight cannot
// be asked for again until it has answered, and after a purchase that failed
// without a clear answer (a lost connection, a time-out, a server error) the
// configuration and balance are read again before anything is offered for
// sale, so that something the service did sell is shown as owned instead.
class IslandEditorModel : public QObject {
    Q_OBJECT
public:
    enum class Mode { ready, build };

    struct Buying {
        QList<QPair<Components::Schemas::WorldCatalogKind, QString>> items;
        QString name;
        qint64 price = 0;
        std::function<void()> then;
    };

    IslandEditorModel(AppData& data, Space space, std::optional<FamilyCircle> circle, bool startInBuild,
                      std::function<void(const Space&)> onSaved, QObject* parent = nullptr);
    ~IslandEditorModel() override;

    const Space& space() const { return space_; }
    const std::optional<FamilyCircle>& circle() const { return circle_; }
    const IslandLook& look() const { return look_; }
    // The space as the preview shows it: with the unsaved look.
    Space previewSpace() const;
    const QString& name() const { return name_; }
    void setName(const QString& name);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const QString& category() const { return category_; }
    void setCategory(const QString& category);
    const std::optional<Components::Schemas::WorldConfig>& config() const { return config_; }
    std::optional<qint64> balance() const { return balance_; }
    const std::optional<Buying>& buying() const { return buying_; }
    const std::optional<QString>& error() const { return error_; }
    bool isSaving() const { return saving_; }
    bool isLocal() const;
    // Keys ("decor:kite") of purchases waiting for the service's answer.
    const QSet<QString>& purchasing() const { return purchasing_; }

    // "all" and then the look categories.
    static QStringList categories();
    // The active members of the circle.
    qint64 activeMembers() const;
    // The ids of a part picker that pass the category, the current one always.
    QStringList filteredIds(const QString& kind, const QStringList& ids, const std::optional<QString>& current) const;
    QList<IslandLooks::Look> filteredLooks() const;
    // The places of the look, each once, in text order.
    QStringList livesIds() const;

    WorldShop::Option shopOption(Components::Schemas::WorldCatalogKind kind, const QString& id) const;
    // The card state of a ready-made look and what buying it takes; none
    // when one of its parts is switched off.
    struct LookOffer {
        WorldShop::Option option;
        QList<QPair<Components::Schemas::WorldCatalogKind, QString>> purchase;
    };
    std::optional<LookOffer> lookOffer(const IslandLooks::Look& look) const;
    bool isSelected(const IslandLooks::Look& look) const;
    // The decor standing in a spot.
    std::optional<QString> decorAt(const QString& spot) const;
    // The decor a spot offers: the boat at the pier, the rest elsewhere.
    static QStringList decorFor(const QString& spot);

    // Choices.
    void applyLook(const IslandLooks::Look& look);
    void setDecor(const QString& spot, const std::optional<QString>& id);
    void setPart(const QString& field, const QString& id);
    void shuffle();
    void pickLook(const IslandLooks::Look& look);
    // A tile of a part row ("theme", "house", "left", "right").
    void pickOption(const QString& field, const QString& id);
    void pickDecor(const QString& spot, const QString& id);
    void cancelBuying();
    // Unlock in the confirmation: buys what is waiting.
    void confirmBuying();

    QCoro::Task<> loadWorld();
    QCoro::Task<> saveIsland();

    // The name and price of a picker field's option, for titles.
    static Components::Schemas::WorldCatalogKind kindOfField(const QString& field);

Q_SIGNALS:
    void changed();
    void saved();

private:
    void offer(Buying buying, Components::Schemas::WorldCatalogKind kind, const QString& id);
    QCoro::Task<> buy(Buying buying);
    void setError(std::optional<QString> error);

    AppData& data_;
    Space space_;
    std::optional<FamilyCircle> circle_;
    std::function<void(const Space&)> onSaved_;
    IslandLook look_;
    std::optional<Components::Schemas::WorldConfig> config_;
    bool saving_ = false;
    std::optional<QString> error_;
    QString name_;
    Mode mode_ = Mode::ready;
    QString category_ = QStringLiteral("all");
    std::optional<qint64> balance_;
    std::optional<Buying> buying_;
    QSet<QString> purchasing_;
    // Ends every task's claim on this model when it goes.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
