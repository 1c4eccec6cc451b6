#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/AvatarTraits.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Mood.h"
#include "api/records/Person.h"
#include "api/records/PersonKind.h"
#include "api/records/PetTraits.h"
#include "api/records/PresenceMode.h"
#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AppData;
class AvatarEditorView;
class ChoiceChips;
class QRadioButton;
class PetEditorView;
class ProgressSpinner;
class QLabel;
class QMessageBox;
class SheetHost;
class QLineEdit;
class QPushButton;

// The sheet of one person of a circle (an adult, a child or a pet that the
// circle keeps without an account): adds one when no person is given, else
// edits the name, the kind, the mood and what the person is busy with, or
// removes the profile. People get the avatar editor for their look; a pet's
// look is designed in the pet editor. It calls the service itself and awaits
// `onChanged` after every change that went through; a failure keeps the
// edits and names its cause under the buttons.
class PersonSheet : public Screen {
    Q_OBJECT
public:
    using OnChanged = std::function<QCoro::Task<>()>;

    PersonSheet(ZazorClient client, FamilyCircle circle, std::optional<Person> person, bool canManage,
                OnChanged onChanged, QWidget* parent = nullptr);

    bool isNew() const { return !person_; }
    PersonKind kind() const { return kind_; }
    QString name() const;
    bool busy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }

    // Offers "Send an invitation" for a profile without an account: the
    // sheet `build` makes opens over this one.
    void setInviteSheet(std::function<QWidget*(const Person& person)> build);
    // The same with the circle's invitation sheet, made with this sheet's
    // client and circle, for the user of `data` (whose state its island
    // shows); `spaces` reads the circle's islands when that sheet shows them.
    void setInvitations(AppData& data, std::function<QList<Space>()> spaces);

    void save();
    // Asks first; a profile with an account of its own has no removal.
    void confirmRemove();
    void remove();

    // The text of a failed change: no connection, the service's own
    // message, else the general failure.
    static QString failureText(const std::exception& failure);

private:
    using Change = std::function<QCoro::Task<>(ZazorClient client, QString circleId)>;
    // Runs the change as the task of that key.
    void run(const QString& key, Change change);
    void refresh();
    void showError();

    ZazorClient client_;
    FamilyCircle circle_;
    std::optional<Person> person_;
    bool canManage_;
    OnChanged onChanged_;
    PersonKind kind_;
    AvatarTraits avatar_;
    PetTraits pet_;
    Mood mood_;
    PresenceMode mode_;
    bool busy_ = false;
    std::optional<QString> error_;

    QLineEdit* nameField_ = nullptr;
    AvatarEditorView* editor_ = nullptr;
    QList<QRadioButton*> kinds_;
    PetEditorView* petEditor_ = nullptr;
    ChoiceChips* moods_ = nullptr;
    ChoiceChips* modes_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    ProgressSpinner* saving_ = nullptr;
    QPointer<QMessageBox> errorAlert_;
    QPushButton* invite_ = nullptr;
    SheetHost* inviteHost_ = nullptr;
    std::function<QWidget*(const Person&)> inviteSheet_;
};
