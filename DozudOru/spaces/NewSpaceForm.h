#pragma once

#include "DozudOru/spaces/SpaceKindOption.h"
#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/records/IslandLook.h"
#include "api/records/Space.h"
#include "api/records/SpaceMapSpot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

// The state and the creation of the new-space sheet. Create makes the new
// circle when one is asked for, then the space, then hands both to the
// presenter. What succeeded is kept, so that Create after a failure goes on
// with the step that failed: never a second circle or space.
class NewSpaceForm : public QObject {
    Q_OBJECT
public:
    // Runs once the space exists, with the circle this sheet made (if any);
    // a throw counts as a failure of the creation.
    using OnCreated = std::function<QCoro::Task<>(Space, std::optional<FamilyCircle>)>;

    struct Inputs {
        ZazorClient client;
        QList<FamilyCircle> circles;
        OnCreated onCreated;
        std::optional<QString> fixedCircleId;
        bool fixedOnlyMe = false;
        bool startsWithNewCircle = false;
        std::optional<SpaceMapSpot> spot;
        QString suggestedName;
        std::optional<IslandLook> island;
    };

    // Where the space goes: personal, an existing circle, or a new circle.
    struct Destination {
        enum class Kind { onlyMe, circle, newCircle };
        Kind kind = Kind::onlyMe;
        QString circleId;

        static Destination onlyMe() { return {}; }
        static Destination circle(QString id) { return {Kind::circle, std::move(id)}; }
        static Destination newCircle() { return {Kind::newCircle, {}}; }
        bool operator==(const Destination&) const = default;
    };

    explicit NewSpaceForm(Inputs inputs, QObject* parent = nullptr);

    const Inputs& inputs() const { return inputs_; }
    // The "world.pixel.enabled" setting, read when the form is made.
    bool pixelWorld() const { return pixelWorld_; }
    // No "Where" section when the destination is fixed by the presenter.
    bool showsDestination() const;

    const QString& name() const { return name_; }
    void setName(const QString& name);
    const QString& icon() const { return icon_; }
    void setIcon(const QString& icon);
    SpaceKindOption kind() const { return kind_; }
    void setKind(SpaceKindOption kind);
    const Destination& destination() const { return destination_; }
    void setDestination(Destination destination);
    const QString& newCircleName() const { return newCircleName_; }
    void setNewCircleName(const QString& name);
    const QString& newCircleKind() const { return newCircleKind_; }
    void setNewCircleKind(const QString& kind);
    bool isPrivate() const { return isPrivate_; }
    void setPrivate(bool on);

    bool isSaving() const { return isSaving_; }
    const std::optional<QString>& error() const { return error_; }
    void clearError();
    const std::optional<FamilyCircle>& createdCircle() const { return createdCircle_; }
    const std::optional<Space>& createdSpace() const { return createdSpace_; }

    // On every appearance: the presenter's destination; on the first one
    // the suggested name and, with the pixel world, the kind home.
    void appear();
    bool canCreate() const;
    // Runs to its end even when the sheet goes away meanwhile.
    QCoro::Task<> create();

    // The text a failure shows.
    static QString failureText(const std::exception_ptr& failure);

Q_SIGNALS:
    void changed();
    // The space exists and the presenter has it: the sheet closes.
    void finished();

private:
    static QCoro::Task<> run(QPointer<NewSpaceForm> self, Inputs inputs, QString name, QString icon,
                             SpaceKindOption kind, Destination destination, QString circleName, QString circleKind,
                             bool isPrivate, std::optional<FamilyCircle> circle, std::optional<Space> space);
    void failed(const std::exception_ptr& failure);

    Inputs inputs_;
    bool pixelWorld_ = false;
    QString name_;
    bool initialized_ = false;
    QString icon_;
    SpaceKindOption kind_ = SpaceKindOption::other;
    Destination destination_;
    QString newCircleName_;
    QString newCircleKind_ = QStringLiteral("family");
    bool isSaving_ = false;
    std::optional<QString> error_;
    std::optional<FamilyCircle> createdCircle_;
    std::optional<Space> createdSpace_;
    bool isPrivate_ = false;
};
