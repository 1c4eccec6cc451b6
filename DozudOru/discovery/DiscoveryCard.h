#pragma once

#include "api/schema/Schemas/DiscoveryAnswer.h"
#include "api/schema/Schemas/DiscoveryHint.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppData;
class KeyedTasks;
class QLabel;
class QPushButton;
class ZazorCard;

// The service's hint about one feature, for one place of the program
// ("today", "calendar"): the mascot, a line, the place's action for it and
// "Not now". The card asks for the hint each time it comes on screen (never
// in the guest workspace) and draws it only when it is meant for its place
// and the place has an action for it; otherwise it takes no room. What the
// user did goes to the service and to the analytics; nothing is kept here.
class DiscoveryCard : public QWidget {
    Q_OBJECT
public:
    using Hint = Components::Schemas::DiscoveryHint;
    using Action = std::function<void(const Hint&)>;

    DiscoveryCard(AppData& data, QString place, QHash<QString, Action> actions, bool hidden = false,
                  QWidget* parent = nullptr);

    const std::optional<Hint>& hint() const { return hint_; }
    bool showsCard() const;
    // A request for the hint is under way.
    bool looking() const;
    QPushButton* actionButton() const { return action_; }
    QPushButton* laterButton() const { return later_; }

    // Shows `hint` as if the service had sent it (the gallery).
    void setHint(const std::optional<Hint>& hint);

Q_SIGNALS:
    // Whether the card is drawn, or a request for it runs, may have changed.
    void changed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();
    void refresh();
    void act();
    void postpone();
    // To the analytics and to the service; a failed answer is not retried.
    void report(Components::Schemas::DiscoveryAnswer answer, const Hint& hint);

    QPointer<AppData> data_;
    QString place_;
    QHash<QString, Action> actions_;
    bool hidden_;
    std::optional<Hint> hint_;
    // The hint whose "shown" went out while the card is on screen.
    std::optional<QString> reportedShown_;
    // Hints answered while the card stays on screen: a read that crosses the
    // answer on its way to the service still carries them, and they stay away.
    QSet<QString> answered_;
    KeyedTasks* tasks_;
    ZazorCard* card_;
    QLabel* message_;
    QPushButton* action_;
    QPushButton* later_;
};
