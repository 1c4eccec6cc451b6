#pragma once

#include "api/schema/Schemas/WhatsappState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class Session;

// The WhatsApp link of the account: connect (the service's click-to-chat
// link, opened only when it is https on the messenger's host with no user
// name or port), confirm the number the bot saw, switch the reminders and
// disconnect. Every answer is the new link state. One action runs at a
// time; a failed one leaves a warning line. Hidden until the state is known
// and while the service offers no link.
class WhatsappSettingsSection : public QWidget {
    Q_OBJECT
public:
    using OpenUrl = std::function<bool(const QUrl&)>;

    explicit WhatsappSettingsSection(Session& session, OpenUrl openUrl = {}, QWidget* parent = nullptr);

    const std::optional<Components::Schemas::WhatsappState>& state() const { return state_; }
    bool waiting() const { return waiting_; }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }

    // The first load each time the page shows it.
    QCoro::Task<> load();
    void appear();

    void connectLink();
    void confirm(const QString& confirmation);
    void setNotifications(bool on);
    void unlink();
    void refresh();

private:
    using Body = std::function<QCoro::Task<>(QPointer<WhatsappSettingsSection>)>;
    void run(Body body);
    static QCoro::Task<> runGuarded(QPointer<WhatsappSettingsSection> self, Body body);
    void rebuild();

    Session& session_;
    OpenUrl openUrl_;
    std::optional<Components::Schemas::WhatsappState> state_;
    bool waiting_ = false;
    bool busy_ = false;
    bool failed_ = false;
    // An action's answer is newer than a first load still under way.
    quint64 actions_ = 0;
};
