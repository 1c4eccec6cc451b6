/*
 * Registers two gallery screens: the message composer in eight states and the menu of a message in
 * two. The composer is built as a real view with its identity, media, config, thread and AI state
 * set, and is then brought into the wanted state through its model. The menu takes its entries
 * from the same rules as the conversation and is embedded in the page. Both screens use one
 * invented group, with "gallery" as the user.
 */
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/talk/composer/TalkComposerView.h"
#include "DozudOru/talk/composer/TalkMessageMenu.h"
#include "DozudOru/talk/conversation/TalkMessagePopover.h"
#include "DozudOru/talk/conversation/TalkThreadRules.h"
#include "design-system/ui/MenuAction.h"
#include "DozudOru/talk/composer/TalkRecordingController.h"
#include "api/client/JsonReader.h"
#include "design-system/Theme.h"
#include "l10n/generated/Talk.h"
#include "testing/InMemoryMediaCapture.h"
#include "tools/gallery/Gallery.h"

#include <QtWidgets/QBoxLayout>

namespace talk_composer_screens {

using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

// The first member has the id passed to setMe(), so the composer can tell the user from the rest.
// The other handles begin with a Latin or a Cyrillic letter, which gives the "mentions" state both
// alphabets to deal with.
TalkThread composerThread()
{
    return TalkThread::fromJson(JsonReader::parse(
        R"({"id":"t","kind":"group","title":"Family","canManage":true,"lastSeq":4,"readSeq":4,"unread":0,
            "muted":false,"canWrite":true,"canCall":true,"updatedAt":"2025-03-01T10:00:00Z",
            "members":[{"id":"gallery","name":"Me","mention":"me"},{"id":"u2","name":"Aigerim","mention":"aigerim"},
                       {"id":"u3","name":"Алия","mention":"алия"},{"id":"u4","name":"Arman","mention":"arman"}]})"));
}

// Written by "u2", so it is someone else's message for both the reply and the menu. The \n sits in
// a raw string and is turned into a line break by the JSON parser, giving a text of two lines.
TalkMessage answered()
{
    return TalkMessage::fromJson(JsonReader::parse(
        R"({"id":"m1","threadId":"t","seq":3,"authorId":"u2","authorName":"Aigerim",
            "text":"Can someone pick up the cake on Saturday?\nThe shop closes at six.",
            "createdAt":"2025-03-01T10:00:00Z"})"));
}

// The composer of a conversation at the bottom of an otherwise empty screen.
QWidget* composerIn(const QString& state)
{
    // Static because the composer keeps working with this pointer after the function has returned;
    // all composer screens share it.
    static InMemoryMediaCapture media;
    auto* screen = new QWidget;
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    auto* composer = new TalkComposerView(screen);
    // Everything the composer depends on is set before its model is touched, so the branches below
    // act on a composer that knows its user, rights and limits.
    composer->setMe(QStringLiteral("gallery"));
    composer->setMedia(&media);
    composer->setConfig(TalkConfig::fromJson(JsonReader::parse(
        R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
            "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})")));
    composer->setThread(composerThread());
    composer->setAi(TalkAiState::fromJson(JsonReader::parse(
        R"({"enabled":true,"ready":true,"source":"platform","provider":"OpenAI","speech":true,"remainingUser":12,
            "remainingChat":40,"keyConfigured":false,"callNotes":2})")));
    column->addWidget(composer);
    TalkComposerModel& model = composer->model();
    // The state "empty" matches no branch and leaves the composer as it was set up.
    if (state == QStringLiteral("replying")) {
        model.setReplyTo(answered());
        model.setText(QStringLiteral("I can, after lunch"));
    } else if (state == QStringLiteral("mentions")) {
        // Ends in the middle of a mention, one letter after the sign, so there is something to
        // suggest members for.
        model.setText(QStringLiteral("Thanks @a"));
    } else if (state == QStringLiteral("ai") || state == QStringLiteral("aiFailed")) {
        model.setText(QStringLiteral("@Vovuvado what is left for Saturday?"));
        // A toggle, not a setter: it relies on the model being new, and a second call would undo
        // it.
        model.toggleChatHistory();
        // The mascot did not answer; the next send repeats the request.
        if (state == QStringLiteral("aiFailed"))
            model.setAiFailed(TalkComposerModel::AiFailure::Retry);
    } else if (state == QStringLiteral("two-lines")) {
        model.setText(QStringLiteral("Who brings the cake?\nAnd who picks up the flowers on the way?"));
    } else if (state == QStringLiteral("recording")) {
        // Set before recording starts, so the state covers a draft that already exists when the
        // recorder takes over.
        model.setText(QStringLiteral("kept while recording"));
        model.recording().startLockedRecording(false);
    } else if (state == QStringLiteral("files")) {
        // Drafts without files: nothing on disk is touched when they go.
        const auto draft = [](const QString& name, const QString& mime, TalkDraftItem::Kind kind, bool ready) {
            // Without ready the item keeps the phase it was constructed with; nothing here starts
            // any work on it.
            auto item = std::make_shared<TalkDraftItem>(name, mime, kind);
            if (ready)
                item->setPhase(TalkDraftItem::Phase::ready());
            return item;
        };
        // The three drafts cover one that is not ready, one that is, and one at 60 percent.
        model.addAttachment(draft(QStringLiteral("cake.jpg"), QStringLiteral("image/jpeg"), TalkDraftItem::Kind::image, false));
        model.addAttachment(draft(QStringLiteral("shopping list.pdf"), QStringLiteral("application/pdf"),
                                  TalkDraftItem::Kind::file, true));
        // One halfway through its preparation.
        auto halfway = draft(QStringLiteral("holiday.mp4"), QStringLiteral("video/mp4"), TalkDraftItem::Kind::video, false);
        halfway->setPreparingProgress(0.6);
        model.addAttachment(halfway);
        // The 20 in this notice is the fileMaxMb of the config above; change them together.
        model.setNotice(L10n::Talk::uploadTooBig({QStringLiteral("holiday.mov"), QStringLiteral("20")}));
    }
    return screen;
}

// The menu of someone else's message: its quick reactions over its actions;
// in a chat the user only reads, the actions alone.
QWidget* messageMenu(const QString& state)
{
    // Builds the popover from the entries the rules give for answered(), seen by "gallery" in
    // composerThread().
    auto* screen = new QWidget;
    TalkMessageMenu::Context context;
    context.thread = composerThread();
    context.me = QStringLiteral("gallery");
    QList<MenuAction> actions;
    for (const TalkMessageMenu::Entry& entry : TalkMessageMenu::entries(answered(), context))
        actions << MenuAction(entry.objectName, entry.title).withSymbol(entry.symbol).withDestructive(entry.destructive);
    // Left empty for "reader", which tells the popover that there is no one to react for. The
    // "writer" state needs a callable, even one that does nothing, to get the reactions.
    std::function<void(const QString&)> react;
    if (state == QStringLiteral("writer"))
        react = [](const QString&) {};
    auto* menu = new TalkMessagePopover(TalkThreadRules::reactionOrder(), react, actions, screen);
    // Drawn in the page rather than as a window of its own.
    menu->setWindowFlags(Qt::Widget);
    // The bound is far above the 760 pixels of this screen, so the menu is not squeezed by it.
    menu->fit(100000);
    const int margin = int(Theme::Space::l);
    // Comes after the window flags were changed: as a plain child the menu is placed relative to
    // the screen's corner, not to the desktop.
    menu->move(margin, margin);
    return screen;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("talk-message-menu"), {QStringLiteral("writer"), QStringLiteral("reader")},
                  QSize(320, 760),
                  [](GalleryWorkspace&, const QString& state) -> QWidget* { return messageMenu(state); }});
    Gallery::add({QStringLiteral("talk-composer"),
                  {QStringLiteral("empty"), QStringLiteral("replying"), QStringLiteral("mentions"),
                   QStringLiteral("ai"), QStringLiteral("aiFailed"), QStringLiteral("two-lines"), QStringLiteral("recording"), QStringLiteral("files")},
                  QSize(480, 360),
                  [](GalleryWorkspace&, const QString& state) -> QWidget* { return composerIn(state); }});
    return true;
}();

}  // namespace talk_composer_screens
