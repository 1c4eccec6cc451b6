#pragma once

#include "DozudOru/app/ScenePhase.h"
#include "DozudOru/assistant/view/AssistantChatContext.h"
#include "ZazorKit/session/Session.h"
#include "design-system/ui/MenuAction.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AppData;
class AssistantChatView;
class AssistantModel;
class QLabel;
class QStackedWidget;
class QToolButton;
class SheetHost;
class VoiceInboxChip;
class VovuvadoHeader;

// The assistant screen of the AI tab: a title row (back to Today, the open
// chat's title, the screen menu) or, in the world look, the mascot header;
// the voice inbox chip while captures wait; and the chat. It makes its
// assistant model the first time it comes on screen and keeps it in step
// with the router (a chat to open, a new chat, a draft for the composer),
// with the coding agent's settings and with the application going to the
// background or coming back. Routes opened in the chat go on the AI tab's
// path unless its creator keeps another. Above the chat stands the sync
// capsule.
class AssistantView : public Screen {
    Q_OBJECT
public:
    // `client` gives the session's client when the model is made.
    AssistantView(AppData& data, std::function<ZazorClient()> client, QWidget* parent = nullptr);
    ~AssistantView() override;

    AssistantModel* model() const { return model_; }
    AssistantChatView* chat() const { return chat_; }
    QLabel* title() const { return title_; }
    VoiceInboxChip* voiceChip() const { return voiceChip_; }
    bool showsSettings() const { return showsSettings_; }
    void setShowsHistory(bool shows);
    void setShowsSettings(bool shows);
    // The session whose client and pack purchases the AI settings use.
    void setSession(Session* session);
    Session* session() const;
    // Where the routes a reply opens go; by default onto the AI tab's path.
    void setOpenRoute(std::function<void(const Route&)> open);
    // Opens a route as a link of a reply does.
    void openRoute(const Route& route);

    // The screen menu's entries (the toolbar's and the header's).
    QList<MenuAction> menu();
    void backToToday();
    // Opens the chat the router asks for, once a model exists.
    void openRequestedChat();

    // The parts of a chat's context every holder of an assistant chat gives
    // alike: the result cards under a reply (settled through the model of
    // the moment, with the user's avatar) and the safety check's consent.
    static void fillCards(AssistantChatContext& context, AppData& data, std::function<AssistantModel*()> model,
                          std::function<Session*()> session);

protected:
    void appear() override;
    void disappear() override;

private:
    void makeModel();
    void serveRequest();
    void routerChanged();
    void refresh();
    void scenePhaseChanged(ScenePhase::Phase phase);

    QPointer<AppData> data_;
    std::function<ZazorClient()> client_;
    QPointer<Session> session_;
    std::function<void(const Route&)> openRoute_;
    AssistantChatContext context_;
    AssistantModel* model_ = nullptr;
    AssistantChatView* chat_ = nullptr;
    QWidget* titleRow_;
    QLabel* title_;
    QToolButton* menuButton_;
    VovuvadoHeader* header_;
    VoiceInboxChip* voiceChip_;
    QStackedWidget* body_;
    SheetHost* historyHost_;
    SheetHost* settingsHost_;
    bool showsSettings_ = false;
    bool pixelWorld_ = false;
    std::optional<QString> draft_;
    bool agentConsent_ = false;
    bool agentContext_ = false;
};
