#pragma once

#include "DozudOru/spaces/SpaceKindOption.h"
#include "api/client/ZazorClient.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

// The state and the save of the sheet that edits a space's name, icon and
// kind. Save sends only what differs from the space as it was opened and
// hands the service's answer to the opener.
class RenameSpaceForm : public QObject {
    Q_OBJECT
public:
    RenameSpaceForm(ZazorClient client, Space space, std::function<void(const Space&)> onSaved,
                    QObject* parent = nullptr);

    const Space& space() const { return space_; }
    const QString& name() const { return name_; }
    void setName(const QString& name);
    const QString& icon() const { return icon_; }
    void setIcon(const QString& icon);
    std::optional<SpaceKindOption> kind() const { return kind_; }
    void setKind(SpaceKindOption kind);

    // A circle's space always offers the kind; another only with a kind
    // that is one of the options.
    bool showsKind() const;
    // Never for the personal space.
    bool offersArchive() const;
    bool canSave() const;
    bool isSaving() const { return isSaving_; }
    const std::optional<QString>& error() const { return error_; }
    void clearError();

    // What a save sends; none where nothing changed.
    std::optional<QString> nameToSend() const;
    std::optional<QString> iconToSend() const;
    std::optional<QString> kindToSend() const;

    // Runs to its end even when the sheet goes away meanwhile.
    QCoro::Task<> save();

Q_SIGNALS:
    void changed();
    void saved();

private:
    static QCoro::Task<> run(QPointer<RenameSpaceForm> self, ZazorClient client, QString id,
                             std::optional<QString> name, std::optional<QString> icon, std::optional<QString> kind,
                             std::function<void(const Space&)> onSaved);

    ZazorClient client_;
    Space space_;
    std::function<void(const Space&)> onSaved_;
    QString name_;
    QString icon_;
    std::optional<SpaceKindOption> kind_;
    bool isSaving_ = false;
    std::optional<QString> error_;
};
