/*
 * Builds the gallery's assistant screens: the chat, its history, the header strip and the sheet
 * opened from the voice button. Each builder registers the service's answers it needs, creates an
 * AssistantModel on the signed-in or the guest data, fills it by hand and gives it to the widget.
 * States with the "world" prefix go through worldLook, which switches a stored setting and returns
 * the plain name. That setting is shared by the whole program, so the look has to be set before a
 * view is built.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/cards/AssistantResultCards.h"
#include "DozudOru/assistant/view/AssistantChatView.h"
#include "DozudOru/assistant/view/AssistantComposer.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/assistant/view/AssistantHistorySheet.h"
#include "DozudOru/assistant/view/VovuvadoHeader.h"
#include "DozudOru/voice/VoiceAssistantSheet.h"
#include "api/client/JsonReader.h"
#include "l10n/generated/Assistant.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QVBoxLayout>

namespace assistant_screens {

using Components::Schemas::AiAssistantStatus;
using Components::Schemas::AiChat;

// Two adjacent literals that the compiler joins into one JSON text. chatScreen rewrites the part
// "state":"ready" by exact match, so a change of spacing or spelling there would leave its other
// states showing a ready assistant.
constexpr auto status =
    R"({"state":"ready","provider":"openai","model":"gpt-5","abilities":{"tools":true,"images":true,"pdf":true,"draw":false},)"
    R"("models":[{"provider":"openai","model":"gpt-5"}],"drawModels":[],"speechModels":[]})";

AiChat chat(const QString& id, const QString& title, int daysAgo)
{
    AiChat made;
    made.id = id;
    made.title = title;
    // Counted back from the present, so a chat made with daysAgo 1 is a day old whenever the
    // gallery runs. A fixed date would drift into the past.
    made.lastAt = QDateTime::currentDateTimeUtc().addDays(-daysAgo);
    made.createdAt = made.lastAt;
    return made;
}

ChatMessage say(const QString& id, const QString& role, const QString& text)
{
    return ChatMessage::make(id, QStringLiteral("c1"), role, text, QDateTime::currentDateTimeUtc());
}

// A reply naming two tasks, with a draft for the cards.
ChatMessage reply()
{
    ChatMessage answer = say(QStringLiteral("m2"), QStringLiteral("assistant"),
                             QStringLiteral("This week you have **two** things waiting:"));
    answer.model = QStringLiteral("gpt-5");
    // One task is open and the other done, so both looks of a task row appear. The text inside
    // "reply" is empty because the message text above already carries the words.
    answer.result = AssistantResult::fromJson(JsonReader::parse(R"({
        "drafts":[{"title":"Book the dentist","due":"2026-12-21T09:00:00Z","source":"chat"}],
        "reply":{"text":"","tasks":[
            {"id":"i1","title":"Buy a present for Aigerim","spaceId":"s1","status":"open"},
            {"id":"i2","title":"Renew the car insurance","spaceId":"s1","status":"done"}]}})"));
    return answer;
}

// The world look's states are named "world…" after the standard state
// they show: "worldReply" is "reply" in the world look.
QString worldLook(const QString& state)
{
    const bool world = state.startsWith(QStringLiteral("world"));
    // Written for standard states as well. Otherwise a standard screen built after a world one
    // would keep the world look.
    UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"), world);
    if (!world)
        return state;
    // "world" has five letters: "worldReply" becomes "Reply" here and "reply" after the next line.
    // A name needs at least one letter after the prefix, because the first character is written
    // to.
    QString plain = state.mid(5);
    plain[0] = plain[0].toLower();
    return plain;
}

QWidget* chatScreen(GalleryWorkspace& workspace, const QString& shown)
{
    const QString state = worldLook(shown);
    // Before preparation the service has no model to answer with.
    // "wake" offers the catalogue's models to download; "waking" shows one
    // coming down; "noKey" is a signed-in chat without a key, whose wake
    // card offers the models and the cloud with the user's key.
    const bool noKey = state == QStringLiteral("noKey");
    // "noKey" counts as waking so that it gets the catalogue and the opened folds, but it is taken
    // out again below wherever its status or its chat differs.
    const bool waking = state == QStringLiteral("wake") || state == QStringLiteral("waking") || noKey;
    // A copy of the shared text, so the replacements below do not reach the other screens.
    QByteArray served(status);
    if (state == QStringLiteral("preparation") || (waking && !noKey))
        served.replace(R"("state":"ready")", R"("state":"no_model")");
    if (noKey)
        served.replace(R"("state":"ready")", R"("state":"no_key")");
    // The route and the model are given the same text, so a later fetch of the status does not
    // change the screen.
    workspace.service().answer(QStringLiteral("GET /api/v1/me/ai/assistant"), 200, served);
    // A guest without a model: the wake card stands in for the text box,
    // before a chat and under an earlier one.
    const bool guest = state == QStringLiteral("guest") || state == QStringLiteral("guestChat")
                       || state == QStringLiteral("guestEmpty");
    AppData& data = guest ? workspace.guestData() : workspace.data();
    // Without a model to answer, the wake card offers the catalogue's models.
    // A guest whose catalogue could not be listed gets "Check again".
    if (waking || (guest && state != QStringLiteral("guestEmpty"))) {
        // These entries go straight into the store, so the wake card has models to offer without a
        // catalogue being fetched. The second one has no note, which shows a row without that
        // line.
        AiConfig config;
        config.deviceModels = QList<AiConfig::DeviceModel>{
            {QStringLiteral("Qwen3 1.7B"), QUrl(QStringLiteral("https://huggingface.co/q/q/resolve/main/q.gguf")),
             1100000000, QString(64, QLatin1Char('1')), 1, QStringLiteral("Quick answers in three languages")},
            {QStringLiteral("Gemma 3 4B"), QUrl(QStringLiteral("https://huggingface.co/g/g/resolve/main/g.gguf")),
             2500000000, QString(64, QLatin1Char('2')), 1, std::nullopt}};
        data.deviceModels().update(config);
        if (state == QStringLiteral("waking")) {
            DeviceModelStore::Downloads downloads;
            // The key must equal the id of the first model above for the progress to belong to its
            // row; 0.42 means 42 percent.
            downloads.progress.insert(QStringLiteral("Qwen3 1.7B"), 0.42);
            data.deviceModels().setDownloadState(downloads, {});
        }
    }
    auto* model = new AssistantModel(data, data.client());
    // "preparation" and the guest states leave the model without a status. "wake" and "waking" do
    // get one, with the state no_model.
    if (state != QStringLiteral("preparation") && !guest)
        model->setStatus(AiAssistantStatus::fromJson(JsonReader::parse(served)));
    // Set even where no status was given: the model then counts as checked and does not look as if
    // the first answer were still awaited.
    model->setHasCheckedStatus(true);
    // A chat is set for a state that shows a conversation. "start", "preparation", "guest", "wake"
    // and "waking" go without one, while "noKey" keeps its chat although it counts as waking.
    if (state != QStringLiteral("start") && state != QStringLiteral("preparation") && state != QStringLiteral("guest")
        && (!waking || noKey))
        model->setChat(chat(QStringLiteral("c1"), QStringLiteral("This week"), 0));
    const ChatMessage question = say(QStringLiteral("m1"), QStringLiteral("user"), QStringLiteral("What do I have this week?"));
    if (state == QStringLiteral("streaming")) {
        model->setMessages({question});
        // The reply under way: the question's text, one step already reported, and no value for
        // the last part.
        model->setLive(AssistantModel::Live{question.text,
                                            {Components::Schemas::AiChatStep::fromJson(
                                                JsonReader::parse(R"({"kind":"tasks","text":"Looking at your tasks"})"))},
                                            std::nullopt});
    } else if (state == QStringLiteral("error")) {
        // The failed reply has an empty text and an error code. The same code is turned into words
        // for the model's failure, so the message and the notice agree.
        ChatMessage failed = say(QStringLiteral("m2"), QStringLiteral("assistant"), QString());
        failed.error = QStringLiteral("provider_failed");
        model->setMessages({question, failed});
        model->setFailure(AssistantModel::errorText(QStringLiteral("provider_failed")));
    } else if (state == QStringLiteral("reply")) {
        model->setMessages({question, reply()});
    } else if (state == QStringLiteral("longQuestion")) {
        // A question long enough to wrap in the bubble's whole width.
        const ChatMessage asked = say(QStringLiteral("m1"), QStringLiteral("user"),
                                      QStringLiteral("Could you look at the week ahead and tell me which evenings are "
                                                     "still free, then move the dentist to one of them and remind me "
                                                     "about it the morning before, and also tell me what is left to "
                                                     "buy for Aigerim's birthday on Saturday?"));
        model->setMessages({asked, say(QStringLiteral("m2"), QStringLiteral("assistant"),
                                       QStringLiteral("Tuesday and Thursday evenings are free."))});
    } else if (state == QStringLiteral("guestChat")) {
        ChatMessage asked = say(QStringLiteral("m1"), QStringLiteral("user"), L10n::Assistant::Suggest::stuck());
        // The answer is made by the model itself from a local text, as a guest without a model has
        // no service reply to show.
        model->setMessages({asked, model->localReply(L10n::Assistant::Local::none(), {})});
    } else if (noKey) {
        // Under a chat with messages the wake card carries its title.
        model->setMessages({question, reply()});
    } else if (state == QStringLiteral("voice")) {
        // A voice message just sent, its recording not saved yet.
        model->setMessages({question, reply()});
        // Carries the id of the question, "m1", which ties the recording to that message in the
        // list.
        model->setUnsavedVoice(AssistantModel::UnsavedVoice{question.id, QByteArray("RIFF")});
    }
    AssistantChatContext context;
    context.data = &data;
    // data is captured by reference and belongs to the workspace, so the workspace has to outlive
    // the view. The client is asked for on each call, not stored once.
    context.client = [&data] { return data.client(); };
    context.cards = [&data](const ChatMessage& message, const AssistantResult& result) -> QWidget* {
        auto settle = [](QString, QList<Components::Schemas::AppliedTask>) -> QCoro::Task<bool> { co_return true; };
        return new AssistantResultCards(data, message, result, [](const Route&) {}, settle);
    };
    auto* view = new AssistantChatView(*model, context);
    // The view takes the model by reference and so has to be built second. Making it the parent
    // afterwards ties the model's life to the view's.
    model->setParent(view);
    if (state == QStringLiteral("files")) {
        // A file taken into the question, on its chip with its cross.
        workspace.service().answer(QStringLiteral("POST /api/v1/ai/files"), 200,
                                   R"({"id":"f1","name":"Budget for the summer holidays 2026.xlsx",
                                       "mime":"application/vnd.ms-excel","kind":"file","size":182000})");
        // Static, so the folder and the file in it stay until the program ends and can still be
        // read after this function returns. A second visit writes to the same path again, and
        // opening with WriteOnly empties the old file first.
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("budget.xlsx"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("PK");
        file.close();
        // Comes after close(), so the bytes are on disk, and after the upload's answer was
        // registered, so a request sent at once finds it.
        view->composer()->attachFile(path);
    }
    // The device models sit behind the start state's fold: open it.
    if (waking)
        for (auto* fold : view->findChildren<FullRowDisclosure*>())
            fold->setExpanded(true);
    return view;
}

QWidget* history(GalleryWorkspace& workspace, const QString& shown)
{
    // Read from the full name, because worldLook() returns it without the prefix: "worldListed"
    // gives true here and "listed" below.
    const bool pixel = shown.startsWith(QStringLiteral("world"));
    const QString state = worldLook(shown);
    QJsonArray items;
    if (state == QStringLiteral("listed")) {
        // A spoken chat with the model that answered it.
        AiChat spoken = chat(QStringLiteral("c1"), QStringLiteral("Groceries for the weekend"), 0);
        spoken.origin = AiChat::OriginPayload::voice;
        spoken.model = AiChat::ModelPayload{QStringLiteral("openai"), QStringLiteral("gpt-5")};
        items.append(spoken.toJson());
        items.append(chat(QStringLiteral("c2"), QStringLiteral("Birthday plans"), 1).toJson());
        // An empty title and an age of nine days, to show a row for an old chat without a name.
        // The three chats are 0, 1 and 9 days old.
        items.append(chat(QStringLiteral("c3"), QString(), 9).toJson());
    }
    // "empty" sends the same answer with no items. hasMore is false, so the list has no further
    // page to ask for.
    workspace.service().answer(QStringLiteral("GET /api/v1/ai/chats"), 200,
                               QJsonDocument(QJsonObject{{QStringLiteral("items"), items},
                                                         {QStringLiteral("hasMore"), false}})
                                   .toJson(QJsonDocument::Compact));
    AppData& data = workspace.data();
    auto* model = new AssistantModel(data, data.client());
    auto* sheet = new AssistantHistorySheet(*model, pixel, [] {});
    // As in chatScreen, the sheet needs the model first and becomes its owner afterwards.
    model->setParent(sheet);
    return sheet;
}

// The strip over the chat in the world look: lit while the service's model
// answers, off before the screen's model exists.
QWidget* header(GalleryWorkspace& workspace, const QString& state)
{
    AppData& data = workspace.data();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new VovuvadoHeader(data, [] {}, {MenuAction(QStringLiteral("gallery.more"), QStringLiteral("…"), [] {})});
    layout->addWidget(strip);
    layout->addStretch(1);
    // The strip was built without a model, and "off" leaves it that way. For "lit" the model gets
    // its status before it is handed over, so the strip finds it ready to answer.
    if (state == QStringLiteral("lit")) {
        auto* model = new AssistantModel(data, data.client());
        // The page owns the model, which therefore lasts as long as the screen that holds the
        // strip.
        model->setParent(page);
        model->setStatus(AiAssistantStatus::fromJson(JsonReader::parse(status)));
        model->setHasCheckedStatus(true);
        strip->setModel(model);
    }
    return page;
}

// The chat a spoken request was handed to, in the voice button's sheet.
QWidget* voiceAssistant(GalleryWorkspace& workspace, const QString&)
{
    workspace.service().answer(QStringLiteral("GET /api/v1/me/ai/assistant"), 200, QByteArray(status));
    AppData& data = workspace.data();
    auto* model = new AssistantModel(data, data.client());
    model->setStatus(AiAssistantStatus::fromJson(JsonReader::parse(status)));
    model->setHasCheckedStatus(true);
    // The chat's id is the one say() puts into each message, so the messages below belong to it.
    model->setChat(chat(QStringLiteral("c1"), QStringLiteral("This week"), 0));
    model->setMessages({say(QStringLiteral("m1"), QStringLiteral("user"), QStringLiteral("What do I have this week?")),
                        reply()});
    return new VoiceAssistantSheet(data, model, nullptr, {[] {}, [] {}, [](Route) {}});
}

// Runs during static initialisation, so the screens are in the gallery before it is shown. The
// names must match the comparisons in the builders exactly: a misspelt chat state would be drawn
// as a chat without messages, and a misspelt history state as an empty list.
const bool registered = [] {
    Gallery::add({QStringLiteral("voice-assistant-sheet"), {QStringLiteral("reply")}, QSize(560, 640), voiceAssistant});
    Gallery::add({QStringLiteral("assistant-chat"),
                  {QStringLiteral("preparation"), QStringLiteral("start"), QStringLiteral("streaming"), QStringLiteral("error"),
                   QStringLiteral("reply"), QStringLiteral("longQuestion"), QStringLiteral("voice"), QStringLiteral("files"), QStringLiteral("guest"), QStringLiteral("guestChat"), QStringLiteral("guestEmpty"),
                   QStringLiteral("wake"), QStringLiteral("waking"), QStringLiteral("noKey"), QStringLiteral("worldStart"),
                   QStringLiteral("worldReply"), QStringLiteral("worldStreaming")},
                  QSize(760, 720), chatScreen});
    Gallery::add({QStringLiteral("assistant-header"), {QStringLiteral("lit"), QStringLiteral("off")}, QSize(520, 120),
                  header});
    Gallery::add({QStringLiteral("assistant-history"),
                  {QStringLiteral("listed"), QStringLiteral("empty"), QStringLiteral("worldListed")},
                  QSize(460, 560), history});
    return true;
}();

} // namespace assistant_screens
