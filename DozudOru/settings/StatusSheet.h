#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/AvatarTraits.h"
#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"
#include "api/records/PresenceState.h"
#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <optional>

class AvatarFigureSwitch;
class ChoiceChips;
class OptionalDateRow;
class QCheckBox;
class QLabel;
class QPushButton;

// The sheet in which the user sets their own presence: what they are busy
// with, how they feel, until when, and on which islands it shows. It starts
// from the presence the service holds and saves through the client itself;
// `onSaved` hears the stored presence and the sheet closes. A failed save
// keeps every choice and says so under the buttons. Save and Clear are
// disabled while a save runs, so a double press never writes twice.
class StatusSheet : public Screen {
    Q_OBJECT
public:
    using OnSaved = std::function<void(const PresenceState&)>;

    StatusSheet(ZazorClient client, std::optional<AvatarTraits> avatar, QList<Space> spaces, OnSaved onSaved,
                QWidget* parent = nullptr);

    PresenceMode mode() const { return mode_; }
    Mood mood() const { return mood_; }
    const std::optional<QDateTime>& until() const { return until_; }
    // The chosen islands, in the order given.
    QStringList spaceIds() const;
    bool saving() const { return saving_; }

    void save();
    // Saves no status at all: no mode, mood, end or island.
    void clear();

private:
    QCoro::Task<> load(TaskGuard guard);
    // Takes the presence the service holds, unless the user chose already.
    void take(const PresenceState& state);
    void refresh();

    ZazorClient client_;
    std::optional<AvatarTraits> avatar_;
    QList<Space> spaces_;
    OnSaved onSaved_;
    PresenceMode mode_ = PresenceMode::none;
    Mood mood_ = Mood::none;
    std::optional<QDateTime> until_;
    QSet<QString> shownOn_;
    bool touched_ = false;
    bool saving_ = false;
    bool failed_ = false;

    AvatarFigureSwitch* portrait_ = nullptr;
    ChoiceChips* modes_ = nullptr;
    ChoiceChips* moods_ = nullptr;
    OptionalDateRow* untilRow_ = nullptr;
    QList<QCheckBox*> spaceChecks_;
    QPushButton* saveButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QLabel* failure_ = nullptr;
};
