#pragma once

#include "DozudOru/guest/GuestMoment.h"
#include "ZazorKit/routes/AppTab.h"
#include "ZazorKit/routes/Route.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class LocalStore;

// The main window's navigation state: the selected tab, each tab's stack of
// routes, the top-level sheets and the one-shot requests by which one screen
// asks another to act. The tab and the six stacks are saved in the
// account's local store under "navigation" after every assignment and read
// back, cleaned of routes to things that no longer exist, when the router is
// made. Setters notify only on a real change. Main thread only.
class AppRouter : public QObject {
    Q_OBJECT
public:
    // What the assistant screen is to open next.
    struct AssistantRequest {
        enum class Kind { chat, newChat };
        Kind kind = Kind::newChat;
        QString chatId;

        static AssistantRequest chat(QString id) { return {Kind::chat, std::move(id)}; }
        static AssistantRequest newChat() { return {}; }
        bool operator==(const AssistantRequest&) const = default;
    };

    // Where the settings sheet stands: the names of the pages pushed over
    // its window, the last on top, and how far the window is scrolled.
    struct SettingsPlace {
        QStringList pages;
        int scrolled = 0;
    };

    // `store` (not owned) outlives the router.
    explicit AppRouter(LocalStore& store, QObject* parent = nullptr);

    // ---- Tab and stacks (saved) ----
    AppTab tab() const { return tab_; }
    void setTab(AppTab tab);
    QList<Route> path(AppTab tab) const;
    void setPath(AppTab tab, const QList<Route>& path);
    QList<Route> todayPath() const { return path(AppTab::today); }
    QList<Route> spacesPath() const { return path(AppTab::spaces); }
    QList<Route> calendarPath() const { return path(AppTab::calendar); }
    QList<Route> aiPath() const { return path(AppTab::ai); }
    QList<Route> talkPath() const { return path(AppTab::talk); }
    QList<Route> financePath() const { return path(AppTab::finance); }
    void setSpacesPath(const QList<Route>& path) { setPath(AppTab::spaces, path); }

    // ---- Derived ----
    QList<Route> currentPath() const { return path(tab_); }
    // The current path ends with an item.
    bool topRoute() const;
    // The space the user is looking at: of the last item on the current
    // path (when stored), else the last space on it, else on the spaces
    // tab the world's space.
    std::optional<QString> currentSpaceId() const;

    // ---- Operations ----
    // Pushes onto the selected tab's stack unless it is already on top.
    void open(const Route& route);
    void select(const AssistantRequest& request);
    void requestVoice(bool waitsForInput, bool isList);
    void requestVoiceInbox();
    void showWorld(const QString& spaceId);
    void openTalkFromToday();
    void backToToday();

    // ---- Plain members ----
    std::optional<AssistantRequest> assistantRequest() const { return assistantRequest_; }
    void setAssistantRequest(const std::optional<AssistantRequest>& value) { assign(assistantRequest_, value); }
    bool talkFromToday() const { return talkFromToday_; }
    void setTalkFromToday(bool value) { assign(talkFromToday_, value); }
    bool showsSettings() const { return showsSettings_; }
    void setShowsSettings(bool value);
    // Left by a settings sheet that goes while it is still wanted (its main
    // window is made anew, in another language), so that the sheet made
    // with the new window opens where the user was; forgotten when the
    // sheet closes. Not announced: no view follows it.
    SettingsPlace settingsPlace() const { return settingsPlace_; }
    void setSettingsPlace(SettingsPlace place) { settingsPlace_ = std::move(place); }
    bool showsSearch() const { return showsSearch_; }
    void setShowsSearch(bool value) { assign(showsSearch_, value); }
    bool showsQuickAdd() const { return showsQuickAdd_; }
    void setShowsQuickAdd(bool value) { assign(showsQuickAdd_, value); }
    bool showsDump() const { return showsDump_; }
    void setShowsDump(bool value) { assign(showsDump_, value); }
    std::optional<QString> quickAddSpaceId() const { return quickAddSpaceId_; }
    void setQuickAddSpaceId(const std::optional<QString>& value) { assign(quickAddSpaceId_, value); }
    qint64 voiceRequest() const { return voiceRequest_; }
    bool voiceWaitsForInput() const { return voiceWaitsForInput_; }
    bool voiceIsList() const { return voiceIsList_; }
    qint64 consumedVoiceRequest() const { return consumedVoiceRequest_; }
    void setConsumedVoiceRequest(qint64 value) { assign(consumedVoiceRequest_, value); }
    qint64 voiceInboxRequest() const { return voiceInboxRequest_; }
    std::optional<QString> requestedAssistantChatId() const { return requestedAssistantChatId_; }
    void setRequestedAssistantChatId(const std::optional<QString>& value) { assign(requestedAssistantChatId_, value); }
    std::optional<QString> assistantDraft() const { return assistantDraft_; }
    void setAssistantDraft(const std::optional<QString>& value) { assign(assistantDraft_, value); }
    std::optional<QString> worldSpaceId() const { return worldSpaceId_; }
    void setWorldSpaceId(const std::optional<QString>& value) { assign(worldSpaceId_, value); }
    qint64 worldResetRevision() const { return worldResetRevision_; }
    void raiseWorldResetRevision() { ++worldResetRevision_; Q_EMIT changed(); }
    qint64 worldRequestRevision() const { return worldRequestRevision_; }
    bool roomEditorIsOpen() const { return roomEditorIsOpen_; }
    void setRoomEditorIsOpen(bool value) { assign(roomEditorIsOpen_, value); }
    std::optional<QString> pendingInviteToken() const { return pendingInviteToken_; }
    void setPendingInviteToken(const std::optional<QString>& value) { assign(pendingInviteToken_, value); }
    std::optional<QString> pendingEventInvite() const { return pendingEventInvite_; }
    void setPendingEventInvite(const std::optional<QString>& value) { assign(pendingEventInvite_, value); }
    std::optional<QString> pendingTalkInvite() const { return pendingTalkInvite_; }
    void setPendingTalkInvite(const std::optional<QString>& value) { assign(pendingTalkInvite_, value); }
    std::optional<QString> pendingBooking() const { return pendingBooking_; }
    void setPendingBooking(const std::optional<QString>& value) { assign(pendingBooking_, value); }
    std::optional<GuestMoment> guestMoment() const { return guestMoment_; }
    void setGuestMoment(const std::optional<GuestMoment>& value) { assign(guestMoment_, value); }

    LocalStore& store() const { return store_; }

    // Whether a route still names something: a stored space or item, or a
    // smart list; other routes always do.
    bool exists(const Route& route) const;

Q_SIGNALS:
    // Any member changed.
    void changed();
    void tabChanged();
    void pathChanged(AppTab tab);

private:
    template <class T> void assign(T& member, const T& value)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT changed();
    }
    QList<Route>& pathRef(AppTab tab);
    void restore();
    void saveNavigation();

    LocalStore& store_;
    std::optional<AssistantRequest> assistantRequest_;
    AppTab tab_ = AppTab::today;
    bool talkFromToday_ = false;
    QList<Route> todayPath_, spacesPath_, calendarPath_, aiPath_, talkPath_, financePath_;
    bool showsSettings_ = false;
    SettingsPlace settingsPlace_;
    bool showsSearch_ = false;
    bool showsQuickAdd_ = false;
    bool showsDump_ = false;
    std::optional<QString> quickAddSpaceId_;
    qint64 voiceRequest_ = 0;
    bool voiceWaitsForInput_ = false;
    bool voiceIsList_ = false;
    qint64 consumedVoiceRequest_ = 0;
    qint64 voiceInboxRequest_ = 0;
    std::optional<QString> requestedAssistantChatId_;
    std::optional<QString> assistantDraft_;
    std::optional<QString> worldSpaceId_;
    qint64 worldResetRevision_ = 0;
    qint64 worldRequestRevision_ = 0;
    bool roomEditorIsOpen_ = false;
    std::optional<QString> pendingInviteToken_;
    std::optional<QString> pendingEventInvite_;
    std::optional<QString> pendingTalkInvite_;
    std::optional<QString> pendingBooking_;
    std::optional<GuestMoment> guestMoment_;
};
