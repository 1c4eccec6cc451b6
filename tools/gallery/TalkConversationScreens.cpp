/*
 * Registers the conversation screen with its seventeen states. One builder prepares the service's
 * answers for thread "t1", creates the real thread view over them, and then nudges the view's
 * model where an answer alone cannot produce the state. Messages are generated from their sequence
 * number, which decides author, text and reactions, so threads, pins and lists agree without being
 * written out. Answers and stored entries must be in place before the view is created, and the
 * model can be reached only afterwards.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerView.h"
#include "DozudOru/talk/conversation/TalkNoteSender.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "DozudOru/talk/media/TalkPendingSend.h"
#include "DozudOru/talk/media/TalkUploads.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"
#include "api/ai/AssistantResult.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtCore/QTimer>
#include <QtWidgets/QScrollBar>

#include <QCoro/QCoroTimer>

namespace talk_conversation_screens {

using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkMessage;

const char* const config = R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,
    "toItem":true,"fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})";

// Indexed by sequence number modulo six, so message 2 has lines[2] and message 6 has lines[0]. The
// pinned excerpts rely on this, and adding a line shifts nearly all texts.
const QStringList lines{
    QStringLiteral("Who takes the kids on Saturday?"),
    QStringLiteral("I can, but only after lunch"),
    QStringLiteral("Мен таңертең апарамын, түстен кейін сен аласың"),
    QStringLiteral("Deal. Don't forget the swimming bag this time — it stayed in the car last week"),
    QStringLiteral("Хорошо, положу с вечера"),
    QStringLiteral("👍"),
};

// Derives a message wholly from its number: multiples of three are the user's own, multiples of
// five carry two reactions. Number 5 is thus Aigerim's with reactions, and 15 the user's with
// reactions. The number must not be negative, as it indexes lines.
QJsonObject message(qint64 seq, const QDateTime& at)
{
    const bool mine = seq % 3 == 0;
    QJsonObject made{{"id", QStringLiteral("m%1").arg(seq)},
                     {"threadId", "t1"},
                     {"seq", seq},
                     {"authorId", mine ? "gallery" : "u2"},
                     {"authorName", mine ? "Me" : "Aigerim"},
                     {"text", lines[seq % lines.size()]},
                     {"createdAt", at.toString(Qt::ISODate)}};
    if (seq % 5 == 0)
        made.insert("reactions", QJsonArray{QJsonObject{{"userId", "u2"}, {"emoji", "👍"}},
                                            QJsonObject{{"userId", "gallery"}, {"emoji", "❤️"}}});
    return made;
}

// A thread whose newest message is number last, fully read by the user. The other member has read
// up to last - 1, so only the newest message is still unread on her side.
QJsonObject thread(qint64 last)
{
    return QJsonObject{{"id", "t1"},
                       {"kind", "circle"},
                       {"circleId", "c1"},
                       {"title", "Family"},
                       {"members", QJsonArray{QJsonObject{{"id", "gallery"}, {"name", "Me"}},
                                              QJsonObject{{"id", "u2"}, {"name", "Aigerim"}}}},
                       {"memberReads", QJsonArray{QJsonObject{{"userId", "u2"}, {"seq", last - 1}}}},
                       {"pinnedMessages", QJsonArray{QJsonObject{{"id", "m2"}, {"seq", 2}, {"text", lines[2]}}}},
                       {"lastSeq", last},
                       {"readSeq", last},
                       {"unread", 0},
                       {"muted", false},
                       {"canWrite", true},
                       {"canCall", true},
                       {"updatedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
}

// A round video message of the other member, its poster already on the device.
QJsonObject videoNote(qint64 seq, const QDateTime& at)
{
    // Starts from an ordinary message and replaces its author and content, so the note comes from
    // the other member whatever its number would give.
    QJsonObject made = message(seq, at);
    made.insert("authorId", "u2");
    made.insert("authorName", "Aigerim");
    made.remove("text");
    made.insert("voice", QJsonObject{{"file", QJsonObject{{"id", "vn1"}, {"name", "note.mp4"}, {"mime", "video/mp4"},
                                                         {"kind", "video"}, {"size", 900000}}},
                                     {"seconds", 12},
                                     {"video", true}});
    QImage poster(240, 240, QImage::Format_RGB32);
    QPainter painter(&poster);
    QLinearGradient gradient(0, 0, 240, 240);
    gradient.setColorAt(0, QColor(200, 150, 110));
    gradient.setColorAt(1, QColor(240, 210, 180));
    painter.fillRect(poster.rect(), gradient);
    // The key is "poster-" and the file id "vn1". Storing it before the view is built lets the
    // poster be found in the cache, without a download.
    TalkFileCache::store(poster, QStringLiteral("poster-vn1"));
    return made;
}

// A call of yesterday with its recording, and two voice notes of which the
// short one offers "To text".
QJsonArray callAndVoice(const QDateTime& at)
{
    // Number 101 falls to the other member and gets no reactions, being a multiple of neither
    // three nor five. The text is removed so that the system entry is the only content.
    QJsonObject call = message(101, at);
    call.remove("text");
    call.insert("system", QJsonObject{{"type", "call"}, {"callId", "rc1"}, {"video", false},
                                      {"endReason", "finished"}, {"seconds", 1260}});
    QJsonArray items{call};
    // The length serves as offset too: 14 gives message 116 at 74 seconds after the call, 95 gives
    // message 197 at 155 seconds. Numbers and times both rise, which keeps the list in order, and
    // the file ids stay distinct.
    for (const qint64 seconds : {14, 95}) {
        QJsonObject voice = message(102 + seconds, at.addSecs(60 + seconds));
        voice.insert("authorId", "u2");
        voice.insert("authorName", "Aigerim");
        voice.remove("text");
        voice.insert("voice", QJsonObject{{"file", QJsonObject{{"id", QStringLiteral("vf%1").arg(seconds)},
                                                               {"name", "note.m4a"}, {"mime", "audio/mp4"},
                                                               {"kind", "audio"}, {"size", 40000}}},
                                          {"seconds", seconds},
                                          {"waveform", QJsonArray{10, 30, 60, 40, 80, 20, 50, 70, 30, 10}}});
        items.append(voice);
    }
    return items;
}

// Reactions of a few people (their faces) and of many (counts, wrapping),
// a suggestion waiting for its answer, a voice note with its transcript and an audio file.
QJsonArray reactionsAndAudio(const QDateTime& at)
{
    // Turns pairs of user and emoji into the reaction entries of a message. The emoji are UTF-8 in
    // the source and are decoded explicitly.
    const auto reactions = [](const QList<std::pair<const char*, const char*>>& list) {
        QJsonArray out;
        for (const auto& [user, emoji] : list)
            out.append(QJsonObject{{"userId", user}, {"emoji", QString::fromUtf8(emoji)}});
        return out;
    };
    QJsonObject few = message(1, at);
    few.insert("reactions", reactions({{"u2", "👍"}, {"gallery", "👍"}, {"u3", "❤️"}}));
    // A suggestion still waiting for its answer.
    few.insert("proposal", "pending");
    // Nine reactions with eight different emoji, since the thumbs-up occurs twice. Several people
    // react more than once, so the number of reactions is not the number of people.
    QJsonObject many = message(2, at.addSecs(60));
    many.insert("reactions", reactions({{"u2", "👍"}, {"u3", "❤️"}, {"u4", "😂"}, {"u5", "🔥"}, {"u2", "🎉"},
                                        {"u3", "😮"}, {"u4", "😢"}, {"gallery", "👎"}, {"gallery", "👍"}}));
    QJsonObject voice = message(4, at.addSecs(120));
    voice.insert("authorId", "u2");
    voice.insert("authorName", "Aigerim");
    voice.remove("text");
    voice.insert("voice", QJsonObject{{"file", QJsonObject{{"id", "vt1"}, {"name", "note.m4a"}, {"mime", "audio/mp4"},
                                                           {"kind", "audio"}, {"size", 40000}}},
                                      {"seconds", 21},
                                      {"waveform", QJsonArray{10, 30, 60, 40, 80, 20, 50, 70, 30, 10}},
                                      {"transcript", "Bring the swimming bag, it is by the door"}});
    // Number 5 already has two reactions from message(), and they are left on, so the audio file
    // is shown with reactions below it.
    QJsonObject audio = message(5, at.addSecs(180));
    audio.remove("text");
    audio.insert("files", QJsonArray{QJsonObject{{"id", "af1"}, {"name", "lullaby.mp3"}, {"mime", "audio/mpeg"},
                                                 {"kind", "audio"}, {"size", 3400000}}});
    return {few, many, voice, audio};
}

// The user and four others. The reactions come from "u3", "u4" and "u5" as well, whom thread()
// does not list, so this list replaces its members to give them names.
QJsonArray fourMembers()
{
    QJsonArray members;
    for (const auto& [id, name] : QList<std::pair<const char*, const char*>>{
             {"gallery", "Me"}, {"u2", "Aigerim"}, {"u3", "Bauyrzhan"}, {"u4", "Dana"}, {"u5", "Yerlan"}})
        members.append(QJsonObject{{"id", id}, {"name", name}});
    return members;
}

// Ready to answer, with a personal text model chosen and no voice model: "voice" is null, not
// absent.
const char* const aiState = R"({"enabled":true,"ready":true,"source":"personal","provider":"anthropic",
    "billingToken":"b1","speech":true,"recordingSpeechBillingToken":"b2","recordingPayer":"personal",
    "remainingUser":4,"remainingChat":12,"keyConfigured":false,"callNotes":1,
    "personalSettings":{"text":{"provider":"openai","model":"gpt"},"voice":null},
    "modelChoices":[{"provider":"openai","model":"gpt","speech":false}]})";

// Prepares config, thread and messages for a conversation of count messages, seven minutes apart,
// the last one dated now. A count of 0 gives a valid but empty list.
void answer(GalleryService& service, qint64 count, bool withVideoNote = false)
{
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-count * 420);
    QJsonArray items;
    // Serves at most the newest 50, like one page. With 400 messages that is 351 to 400 and
    // hasMore is true; with 8 it is 1 to 8 and there is nothing earlier.
    for (qint64 seq = std::max<qint64>(1, count - 49); seq <= count; ++seq) {
        const QDateTime at = start.addSecs(seq * 420);
        // The video note takes the last place but one, so with 8 messages it is number 7 and an
        // ordinary message follows it.
        items.append(withVideoNote && seq == count - 1 ? videoNote(seq, at) : message(seq, at));
    }
    service.answer(QStringLiteral("GET /api/v1/talk/config"), 200, config);
    service.answer(QStringLiteral("GET /api/v1/talk/threads/t1"), 200, QJsonDocument(thread(count)).toJson());
    service.answer(QStringLiteral("GET /api/v1/talk/threads/t1/messages"), 200,
                   QJsonDocument(QJsonObject{{"items", items}, {"hasMore", count > 50}}).toJson());
}

// What the chat AI proposed to the asker alone: two tasks from the chat.
const char* const proposal = R"({"drafts":[
    {"title":"Pick up the kids on Saturday","source":"chat","due":"2026-03-21T13:00:00Z",
     "assignees":[{"kind":"person","id":"p1","name":"Aigerim"}]},
    {"title":"Pack the swimming bag","source":"chat"}]})";

// A message as it waits in the outbox, known only by the id the client gave it; it has no sequence
// number yet.
SendTalkMessageBody unsent(const QString& id, const QString& text)
{
    SendTalkMessageBody body;
    body.clientId = id;
    body.text = text;
    return body;
}

// Preparation that never ends: the attachment stays "preparing".
QCoro::Task<> preparingForever(std::shared_ptr<TalkDraftItem> item, quint64)
{
    // The item is taken by value, so the sleeping coroutine keeps it alive. An hour is far longer
    // than a screen is looked at, and progress stays at 40 percent.
    item->setPreparingProgress(0.4);
    co_await QCoro::sleepFor(std::chrono::hours(1));
}

// A message with two attachments on its way, or one whose file was lost.
void sendAttachments(TalkThreadModel& model, QWidget* owner, bool failing)
{
    // Owned by the view, because the model is given a reference and the uploads have to last as
    // long as it does.
    auto* uploads = new TalkUploads(owner);
    model.setUploads(*uploads);
    auto photo = std::make_shared<TalkDraftItem>(QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"),
                                                 TalkDraftItem::Kind::image);
    auto file = std::make_shared<TalkDraftItem>(QStringLiteral("tickets.pdf"), QStringLiteral("application/pdf"),
                                                TalkDraftItem::Kind::file);
    file->setSize(482133);
    // A failing file is declared ready although no file stands behind it, so the send goes on to
    // the point where it needs the contents. Otherwise it keeps preparing and the message waits.
    if (failing)
        file->setPhase(TalkDraftItem::Phase::ready());
    else
        file->startWork(&preparingForever);
    photo->startWork(&preparingForever);
    QList<std::shared_ptr<TalkDraftItem>> items{file};
    // Placed in front, so the order is photo, then tickets. The failing message carries the
    // tickets alone.
    if (!failing)
        items.prepend(photo);
    // The uploads were handed to the model before this, so the model already has them when the
    // message is queued. Its user, client and data come from the model, which ties the send to the
    // same workspace.
    uploads->enqueue(std::make_shared<TalkPendingSend>(QStringLiteral("t1"), model.me(),
                                                       QStringLiteral("Tickets for Saturday"), std::nullopt, 20, items,
                                                       model.client(), model.data()));
}

// Works in a fixed order: general answers, answers that replace them for single states, the view,
// then changes to its model. A new state should put each part in its place in this order.
QWidget* conversation(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    // For "loading" the service is held and no answers are prepared, so the view stays waiting.
    // All other states get a conversation: none, 400 or 8 messages.
    if (state == QStringLiteral("loading"))
        service.hold();
    else
        answer(service, state == QStringLiteral("empty") ? 0 : state == QStringLiteral("long") || state == QStringLiteral("scrolledBack") ? 400 : 8,
               state == QStringLiteral("videoNote"));
    if (state == QStringLiteral("unsent")) {
        // Written to the store before the view is created, so the entries are there when the
        // conversation looks for unsent messages.
        for (const auto& body : {unsent(QStringLiteral("U-1"), QStringLiteral("Buying bread on the way home")),
                                 unsent(QStringLiteral("U-2"), QStringLiteral("И молоко"))})
            TalkCache::saveOutboxEntry(workspace.data().store(), QStringLiteral("t1"), body);
    }
    if (state == QStringLiteral("saved")) {
        // Answers the thread's path a second time; the state depends on this later answer taking
        // the place of the one from answer().
        QJsonObject saved = thread(8);
        saved.insert("saved", true);
        saved.insert("title", "Saved");
        service.answer(QStringLiteral("GET /api/v1/talk/threads/t1"), 200, QJsonDocument(saved).toJson());
        service.answer(QStringLiteral("GET /api/v1/ai/chats"), 200,
                       R"({"items":[{"id":"a1","title":"Weekend plan","origin":"chat","lastAt":"2026-03-18T10:00:00Z",
                           "createdAt":"2026-03-01T10:00:00Z"},
                           {"id":"a2","title":"Shopping list ideas","origin":"chat","lastAt":"2026-03-12T10:00:00Z",
                           "createdAt":"2026-03-01T10:00:00Z"}],"hasMore":false})");
    }
    // Without this answer the chat AI has no state to show. The three states listed are the ones
    // that need it.
    if (state == QStringLiteral("callLine") || state == QStringLiteral("aiBar") || state == QStringLiteral("aiThinking"))
        service.answer(QStringLiteral("GET /api/v1/talk/threads/t1/ai"), 200, aiState);
    if (state == QStringLiteral("callLine")) {
        // Replaces the ordinary messages with a call an hour ago and two voice notes. The
        // recording in the next answer has the id "rc1", the same as the call's callId, and that
        // is what links them.
        service.answer(QStringLiteral("GET /api/v1/talk/threads/t1/messages"), 200,
                       QJsonDocument(QJsonObject{{"items", callAndVoice(QDateTime::currentDateTimeUtc().addSecs(-3600))},
                                                 {"hasMore", false}})
                           .toJson());
        service.answer(QStringLiteral("GET /api/v1/talk/threads/t1/recordings"), 200,
                       R"({"items":[{"id":"rc1","status":"completed","required":[],"consented":[],"maxSeconds":3600,
                           "requestedBy":"u2","requestedAt":"2026-03-18T10:00:00Z","expiresAt":"2026-04-18T10:00:00Z",
                           "size":4000000}],"transcribe":true})");
    }
    if (state == QStringLiteral("reactions")) {
        // The thread ends at 5 because the messages made for this state are numbered up to 5.
        QJsonObject shown = thread(5);
        shown.insert("members", fourMembers());
        service.answer(QStringLiteral("GET /api/v1/talk/threads/t1"), 200, QJsonDocument(shown).toJson());
        service.answer(QStringLiteral("GET /api/v1/talk/threads/t1/messages"), 200,
                       QJsonDocument(QJsonObject{{"items", reactionsAndAudio(QDateTime::currentDateTimeUtc().addSecs(-600))},
                                                 {"hasMore", false}})
                           .toJson());
    }
    if (state == QStringLiteral("pins")) {
        QJsonObject pinned = thread(8);
        // Three pins, the middle one without a text, as for a message that has none to quote. The
        // other excerpts equal what message() gives for numbers 2 and 6.
        pinned.insert("pinnedMessages", QJsonArray{QJsonObject{{"id", "m2"}, {"seq", 2}, {"text", lines[2]}},
                                                   QJsonObject{{"id", "m4"}, {"seq", 4}},
                                                   QJsonObject{{"id", "m6"}, {"seq", 6}, {"text", lines[0]}}});
        service.answer(QStringLiteral("GET /api/v1/talk/threads/t1"), 200, QJsonDocument(pinned).toJson());
    }
    // The view gets its answers from here on; preparing one later could be too late for its first
    // requests.
    auto* view = new TalkThreadView(workspace.data(), QStringLiteral("t1"));
    TalkThreadModel& model = view->model();
    if (state == QStringLiteral("aiBar"))
        view->composer().model().setText(QStringLiteral("@Vovuvado what did we decide about Saturday?"));
    // A question to the chat AI on its way: the list shows it thinking and
    // the bottom bar waits, closed.
    if (state == QStringLiteral("aiThinking"))
        model.setAiSending(true);
    if (state == QStringLiteral("replying")) {
        // The messages arrive after the view is built, so the reply waits for the list to change.
        // Once a reply is set the condition is false, which keeps later changes from starting it
        // again. The index needs at least two messages; with 8 it picks the seventh, from the
        // other member.
        QObject::connect(&model, &TalkThreadModel::listChanged, view, [&model] {
            if (!model.replyTo() && !model.messages().isEmpty())
                model.startReply(model.messages()[model.messages().size() - 2]);
        });
    }
    // Read back from the end: the jump to the latest and "Earlier" show.
    if (state == QStringLiteral("scrolledBack"))
        QObject::connect(&model, &TalkThreadModel::listChanged, view, [view] {
            // Postponed to the next turn of the event loop, so the list can lay out its new rows
            // and settle its own position first. Set directly, the value could be overridden. Zero
            // is the top, the oldest loaded message.
            QTimer::singleShot(0, view, [view] { view->list().verticalScrollBar()->setValue(0); });
        });
    // Put into the model directly, since no request to the AI is made here. The two drafts differ:
    // one has a due time and an assignee, the other neither.
    if (state == QStringLiteral("proposal"))
        model.setAiProposal(AssistantResult::fromJson(QJsonDocument::fromJson(proposal).object()));
    if (state == QStringLiteral("recording"))
        model.notes().stopped(false);
    // The view is passed as owner, so the uploads are deleted together with it.
    if (state == QStringLiteral("attachments") || state == QStringLiteral("attachmentFailed"))
        sendAttachments(model, view, state == QStringLiteral("attachmentFailed"));
    return view;
}

// The builder is passed as a plain function, as its parameters already match what the gallery
// calls. A state has to be listed here and handled in conversation(); one that is only listed
// shows the ordinary eight messages.
const bool registered = [] {
    Gallery::add({QStringLiteral("talk-conversation"),
                  {QStringLiteral("loading"), QStringLiteral("empty"), QStringLiteral("long"), QStringLiteral("unsent"),
                   QStringLiteral("replying"), QStringLiteral("recording"), QStringLiteral("attachments"),
                   QStringLiteral("attachmentFailed"), QStringLiteral("videoNote"), QStringLiteral("proposal"),
                   QStringLiteral("saved"), QStringLiteral("callLine"), QStringLiteral("aiBar"),
                   QStringLiteral("reactions"), QStringLiteral("pins"), QStringLiteral("aiThinking"),
                   QStringLiteral("scrolledBack")},
                  QSize(520, 760), conversation});
    return true;
}();

}  // namespace talk_conversation_screens
