#pragma once

#include "DozudOru/talk/info/TalkRight.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkMemberSettings.h"
#include "api/schema/Schemas/TalkPerson.h"
#include "api/schema/Schemas/TalkThread.h"
#include "api/schema/Schemas/UpdateTalkThreadBody.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

class AppData;

// The state of one chat's information sheet: the chat as the service last
// returned it, the name being typed, the invitation link made here, and
// one action at a time (`busy`). Every change goes to the service at once
// and the sheet shows the chat record of the answer; a success raises the
// chats revision so that the other chat screens reload.
class TalkInfoModel : public QObject {
    Q_OBJECT
public:
    static constexpr int shownMembers = 4;
    static constexpr int titleLimit = 80;

    TalkInfoModel(AppData& data, QString threadId, QObject* parent = nullptr);

    const QString& threadId() const { return threadId_; }
    const std::optional<Components::Schemas::TalkThread>& thread() const { return thread_; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const std::optional<QUrl>& link() const { return link_; }
    const std::optional<Components::Schemas::TalkAiState>& ai() const { return ai_; }
    // The chat AI section reloaded the state.
    void setAi(const std::optional<Components::Schemas::TalkAiState>& ai);
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }
    QString me() const;

    // ---- What the sheet shows ----
    // canManage and not a direct chat.
    bool managerView() const;
    bool isOwner() const;
    bool showsSave() const;
    bool saveEnabled() const;
    bool historyVisible() const;
    int memberCount() const;
    int memberLimit() const;
    // Members followed by the removed ones.
    QList<Components::Schemas::TalkPerson> people() const;
    std::optional<Components::Schemas::TalkMemberSettings> settings(const QString& userId) const;
    // "Removed", "Chat guest" or the role, for members with settings.
    std::optional<QString> caption(const QString& userId) const;
    bool canOpenMember(const QString& userId) const;
    bool hasInvite() const;

    // ---- Loading ----
    QCoro::Task<> load();
    QCoro::Task<> loadAi();

    // ---- Actions (dropped while one runs) ----
    using Work = std::function<QCoro::Task<>()>;
    void perform(Work work);
    void update(const Components::Schemas::UpdateTalkThreadBody& body);
    void saveTitle();
    void toggleMute();
    void setHistoryVisible(bool visible);
    void setDefaultRight(TalkRight right, bool enabled);
    void setMemberRight(TalkRight right, bool enabled, const QString& userId);
    void resetRights(const QString& userId);
    void setAdmin(const QString& userId, bool admin);
    void setExcluded(const QString& userId, bool excluded);
    void createLink();
    void revokeLink();

    // The trimmed name cut to its first 80 user-perceived characters.
    static QString savedTitle(const QString& typed);
    // The service's public web address, the same in every environment
    // (invitation links are opened in a browser, not by the API).
    static QUrl webAddress();
    static std::optional<QUrl> inviteLink(const QUrl& base, const QString& token);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> run(QPointer<TalkInfoModel> self, Work work);
    ZazorClient client() const;
    void store(const Components::Schemas::TalkThread& thread);

    QPointer<AppData> data_;
    QString threadId_;
    std::optional<Components::Schemas::TalkThread> thread_;
    QString title_;
    std::optional<QUrl> link_;
    std::optional<Components::Schemas::TalkAiState> ai_;
    bool busy_ = false;
    bool failed_ = false;
};
