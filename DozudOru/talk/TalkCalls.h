#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkCall.h"

#include <QtCore/QObject>

#include <optional>

// The application's one call controller: the call in progress and the
// incoming call, and the client and tokens it uses.
class TalkCalls : public QObject {
    Q_OBJECT
public:
    static TalkCalls& shared();

    std::optional<ZazorClient> client;
    // The push token of call notifications; none on the desktop.
    std::optional<QString> voipToken;
    // The device id of the last registration.
    std::optional<QString> deviceId;
    // The signed-in user the controller works for.
    std::optional<QString> userId;

    // The call screen is folded into the main window's call pill; closing
    // the call screen only does that, the call goes on.
    bool minimized() const { return minimized_; }
    void setMinimized(bool minimized);

    const std::optional<Components::Schemas::TalkCall>& current() const { return current_; }
    const std::optional<Components::Schemas::TalkCall>& incoming() const { return incoming_; }
    void setCurrent(std::optional<Components::Schemas::TalkCall> call);

    // A call named elsewhere: with `ended` the call in progress is dropped
    // when it is that call; otherwise nothing changes.
    void update(const QString& callId, const QString& threadId, bool video, bool ended);
    // The service's record of a call: an ended call in progress is torn down.
    void handleCallUpdate(const Components::Schemas::TalkCall& call);
    // A ringing call becomes the incoming call.
    void receiveIncoming(const Components::Schemas::TalkCall& call);
    // Drops what belongs to the previous account: its client, its device
    // and its calls.
    void resetForAccount();

Q_SIGNALS:
    void changed();

private:
    void tearDown();

    std::optional<Components::Schemas::TalkCall> current_;
    std::optional<Components::Schemas::TalkCall> incoming_;
    bool minimized_ = false;
};
