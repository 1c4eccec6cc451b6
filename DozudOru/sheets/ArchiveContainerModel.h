#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>

#include <functional>
#include <optional>
#include <variant>

class AppData;

// The state of the sheet that archives an island or a whole circle with
// its islands. It asks the service directly: the spaces, whether any island
// being archived has an open task (then a destination must be chosen, and
// the service moves the open tasks there with the archive), then the one
// archive request, after which the stored spaces, the router and the
// circles revision follow and a sync runs.
//
// A refused or failed archive shows what happened and keeps what was
// loaded, so the button is offered anew; the service's text says that some
// tasks may already have moved. When the service archived but the stored
// list could not be written, the sheet stays open with the connection
// failure and nothing after it runs. A successful archive runs onArchived
// also when the sheet went away during the closing sync: the action guards
// whatever it touches.
class ArchiveContainerModel : public QObject {
    Q_OBJECT
public:
    using Target = std::variant<Space, FamilyCircle>;

    ArchiveContainerModel(AppData& data, Target target, std::function<void()> onArchived, QObject* parent = nullptr);

    const Target& target() const { return target_; }
    bool isCircle() const { return std::holds_alternative<FamilyCircle>(target_); }
    const QList<Space>& destinations() const { return destinations_; }
    const QString& destination() const { return destination_; }
    void setDestination(const QString& spaceId);
    bool hasOpen() const { return hasOpen_; }
    bool loading() const { return loading_; }
    bool busy() const { return busy_; }
    bool loaded() const { return loaded_; }
    const std::optional<QString>& failure() const { return failure_; }
    // Set once the sheet should close.
    bool finished() const { return finished_; }

    bool canArchive() const;
    // Whether the given space is among the islands being archived.
    bool archives(const Space& space) const;

    QCoro::Task<> load();
    QCoro::Task<> archive();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadKeeping(bool keepFailure);
    // Stores the list without the archived islands; true when that failed.
    bool storeWithoutArchived();

    AppData& data_;
    Target target_;
    std::function<void()> onArchived_;
    QList<Space> destinations_;
    QString destination_;
    bool hasOpen_ = false;
    bool loading_ = true;
    bool busy_ = false;
    bool loaded_ = false;
    std::optional<QString> failure_;
    bool finished_ = false;
};
