/*
 * Runs the client's chat operations and checks what they send and how they read the answers. Three
 * tables pair a call with its expected method, path, query and body and with an answer to decode;
 * further tests cover message windows, uploads, cancellation and the surface word. Tests on the
 * TalkOperations fixture take canned answers from `local` and find the sent requests in
 * `local.requests`, while the TalkUploads tests go through the Qt transport to a loopback server.
 * The JSON fixtures serve both the tables and the decoding tests, which edit them as text.
 */
#include "api/tests/OperationCases.h"

#include "api/client/Cancellation.h"
#include "api/client/FileError.h"
#include "api/client/NetworkError.h"
#include "api/client/TransportError.h"
#include "api/schema/Schemas/AskTalkAiBody.h"
#include "api/schema/Schemas/OpenTalkThreadBody.h"
#include "api/schema/Schemas/PersonalTalkAiChoice.h"
#include "api/schema/Schemas/PersonalTalkAiSettings.h"
#include "api/schema/Schemas/PersonalTalkAiState.h"
#include "api/schema/Schemas/ReadTalkThreadBody.h"
#include "api/schema/Schemas/SendTalkMessageBody.h"
#include "api/schema/Schemas/StartTalkRecordingAnalysis.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkCallList.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkFile.h"
#include "api/schema/Schemas/TalkInviteLink.h"
#include "api/schema/Schemas/TalkJoin.h"
#include "api/schema/Schemas/TalkMediaCategory.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkMessagePage.h"
#include "api/schema/Schemas/TalkMuteResult.h"
#include "api/schema/Schemas/TalkReadResult.h"
#include "api/schema/Schemas/TalkRecording.h"
#include "api/schema/Schemas/TalkRecordingList.h"
#include "api/schema/Schemas/TalkRecordingState.h"
#include "api/schema/Schemas/TalkReportBody.h"
#include "api/schema/Schemas/TalkThread.h"
#include "api/schema/Schemas/TalkThreadPage.h"
#include "api/schema/Schemas/TalkToItemResult.h"
#include "api/schema/Schemas/UpdateTalkAiBody.h"
#include "api/schema/Schemas/UpdateTalkThreadBody.h"
#include "api/talk/TalkAiProposal.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace talk_operations_test {

using namespace zazor_client_test;
using namespace Components::Schemas;

namespace fixtures {
// DecodingFollowsTheWireRules edits this text by literal replacement, so "direct", the empty
// members entry with its comma, and the time must keep this spelling. A replacement that finds
// nothing leaves the thread readable, and the failure expected there does not come.
constexpr const char* thread =
    R"({"id":"t1","kind":"direct","title":"Ann","members":[],"lastSeq":9,"readSeq":4,
        "readRanges":[{"from":6,"to":8}],"unread":1,"muted":false,"canWrite":true,"canCall":true,
        "updatedAt":"2025-03-01T10:00:00Z"})";
// The time carries milliseconds here, unlike in the other fixtures, and
// DecodingFollowsTheWireRules compares the written record with this text. The reactions and system
// keys are absent so that tests can insert them without making a duplicate key.
constexpr const char* message =
    R"({"id":"m1","threadId":"t1","seq":5,"authorId":"u1","authorName":"Ann","createdAt":"2025-03-01T10:00:00.000Z"})";
// The word "ringing" and the endsAt entry with its trailing comma are replaced literally by the
// decoding test, so reordering the keys or changing their spacing would break it.
constexpr const char* call =
    R"({"id":"c1","threadId":"t1","ring":true,"video":false,"status":"ringing","createdBy":"u1",
        "participants":["u1"],"endsAt":"2025-03-01T11:00:00Z","createdAt":"2025-03-01T10:00:00Z"})";
constexpr const char* recording =
    R"({"id":"r1","status":"awaiting","required":["u1","u2"],"consented":["u1"],"maxSeconds":3600,
        "requestedBy":"u1","requestedAt":"2025-03-01T10:00:00Z","expiresAt":"2025-04-01T10:00:00Z","size":0})";
constexpr const char* file = R"({"id":"f1","name":"a.png","mime":"image/png","kind":"image","size":10})";
constexpr const char* aiState =
    R"({"enabled":true,"ready":true,"source":"default","speech":false,"remainingUser":3,"remainingChat":9,
        "keyConfigured":false})";
}  // namespace fixtures

// The first operand is turned into a QByteArray because two plain character pointers cannot be
// added. The default third part lets a caller wrap a fixture with a prefix alone.
QByteArray joined(const char* a, const char* b, const char* c = "")
{
    return QByteArray(a) + b + c;
}

// Text that does not fit R throws JsonDecodingError here, so a broken fixture shows up while a
// table is being built and not as a partly filled record.
template <class R> R record(const char* json)
{
    return R::fromJson(JsonReader::parse(QByteArray(json)));
}

class TalkOperations : public OperationTest {};

// In an expected request the third place is the query and the fourth the body. An empty
// initialiser as the body means that none is sent, as with GET and DELETE, whereas the text "{}"
// is a real body holding an empty JSON object.
QList<OperationCase> threadCases()
{
    // Static storage keeps the joined answers alive after the function returns, as long as the
    // fixture constants that stand beside them in the table.
    static const QByteArray page = joined(R"({"items":[)", fixtures::thread, "]}");
    static const QByteArray invite = R"({"token":"abc","expiresAt":"2025-03-08T00:00:00Z"})";
    // These bodies are decoded from the same JSON that the table expects to be sent, so the cases
    // also show that unset fields are left out: the group body gains no userId, and the direct one
    // no title.
    const auto direct = record<OpenTalkThreadBody>(R"({"kind":"direct","userId":"u2"})");
    const auto group = record<OpenTalkThreadBody>(R"({"kind":"group","title":"Trip"})");
    const auto exclude = record<UpdateTalkThreadBody>(R"({"member":{"userId":"u2","excluded":true}})");
    // Absent and empty values differ: no cursor gives no query item, an empty one is sent as an
    // empty item. An id is escaped as one path segment, so "t/1" becomes t%2F1 and cannot add a
    // level to the path. A right without a user goes to the thread's own permissions, one with a
    // user is nested under member, and a reset writes an explicit null there, since leaving the
    // key out would ask for no change.
    return {
        {"first page", OPERATION(c.talkThreads(std::nullopt)), {"GET", "api/v1/talk/threads", {}, {}}, page},
        {"empty cursor still sent", OPERATION(c.talkThreads(QString())),
         {"GET", "api/v1/talk/threads", {{"cursor", ""}}, {}}, page},
        {"one thread", OPERATION(c.talkThread("t/1")), {"GET", "api/v1/talk/threads/t%2F1", {}, {}}, fixtures::thread},
        {"open direct", OPERATION(c.openTalkThread(direct)),
         {"POST", "api/v1/talk/threads", {}, R"({"kind":"direct","userId":"u2"})"}, fixtures::thread},
        {"open group", OPERATION(c.openTalkThread(group)),
         {"POST", "api/v1/talk/threads", {}, R"({"kind":"group","title":"Trip"})"}, fixtures::thread},
        {"empty update", OPERATION(c.updateTalkThread("t1", UpdateTalkThreadBody())),
         {"PATCH", "api/v1/talk/threads/t1", {}, "{}"}, fixtures::thread},
        {"remove a member", OPERATION(c.updateTalkThread("t1", exclude)),
         {"PATCH", "api/v1/talk/threads/t1", {}, R"({"member":{"userId":"u2","excluded":true}})"}, fixtures::thread},
        {"default right", OPERATION(c.setTalkPermission("t1", std::nullopt, "voice", false)),
         {"PATCH", "api/v1/talk/threads/t1", {}, R"({"permissions":{"voice":false}})"}, fixtures::thread},
        {"member right", OPERATION(c.setTalkPermission("t1", QString("u2"), "files", true)),
         {"PATCH", "api/v1/talk/threads/t1", {}, R"({"member":{"userId":"u2","permissions":{"files":true}}})"},
         fixtures::thread},
        {"reset rights", OPERATION(c.resetTalkPermissions("t1", "u2")),
         {"PATCH", "api/v1/talk/threads/t1", {}, R"({"member":{"userId":"u2","permissions":null}})"},
         fixtures::thread},
        {"create invite", OPERATION(c.createTalkInvite("t1")),
         {"POST", "api/v1/talk/threads/t1/invite", {}, "{}"}, invite},
        {"join", OPERATION(c.joinTalkInvite("tok")),
         {"POST", "api/v1/talk/invites/join", {}, R"({"token":"tok","historyConsent":true})"}, fixtures::thread},
        {"revoke invite", OPERATION(c.revokeTalkInvite("t1")),
         {"DELETE", "api/v1/talk/threads/t1/invite", {}, {}}, R"({"ok":true})"},
    };
}

QList<OperationCase> messageCases()
{
    // The message inside is readable, so talkMessages is content with one request. A window made
    // up of unreadable entries would make it ask again, as the window test further down shows.
    static const QByteArray window = joined(R"({"hasMore":false,"items":[)", fixtures::message, "]}");
    static const QByteArray toItem = joined(R"({"itemId":"i1","message":)", fixtures::message, "}");
    SendTalkMessageBody text;
    text.clientId = "C1";
    text.text = "Hi";
    SendTalkMessageBody voice;
    voice.clientId = "C2";
    // The payload has to exist before its fields are set through the arrow. The text stays unset
    // in this body, and the expected JSON accordingly has no text key.
    voice.voice = SendTalkMessageBody::VoicePayload();
    voice.voice->fileId = "f1";
    voice.voice->seconds = 4;
    TalkReportBody report;
    report.reason = TalkReportReason::spam;
    // A read is reported in one of two ways: up to a sequence number, or as a list of single
    // messages. `through` sets just the first and `seen` just the second, so that each body proves
    // the other key is left out; with neither set the body is "{}".
    ReadTalkThreadBody through;
    through.seq = 12;
    ReadTalkThreadBody seen;
    seen.seen = QList<qint64>{14, 16};
    return {
        {"latest window", OPERATION(c.talkMessages("t1", std::nullopt, std::nullopt, 50, std::nullopt)),
         {"GET", "api/v1/talk/threads/t1/messages", {{"limit", "50"}}, {}}, window},
        {"both bounds and media", OPERATION(c.talkMessages("t1", 40, 10, 30, TalkMediaCategory::circles)),
         {"GET", "api/v1/talk/threads/t1/messages",
          {{"limit", "30"}, {"before", "40"}, {"after", "10"}, {"media", "circles"}}, {}},
         window},
        {"send text", OPERATION(c.sendTalkMessage("t1", text)),
         {"POST", "api/v1/talk/threads/t1/messages", {}, R"({"clientId":"C1","text":"Hi"})"}, fixtures::message},
        {"send voice", OPERATION(c.sendTalkMessage("t1", voice)),
         {"POST", "api/v1/talk/threads/t1/messages", {}, R"({"clientId":"C2","voice":{"fileId":"f1","seconds":4}})"},
         fixtures::message},
        {"edit", OPERATION(c.editTalkMessage("m1", "")),
         {"PATCH", "api/v1/talk/messages/m1", {}, R"({"text":""})"}, fixtures::message},
        {"react", OPERATION(c.reactToTalkMessage("m1", QString::fromUtf8("\u2764\uFE0F"))),
         {"PUT", "api/v1/talk/messages/m1/reaction", {}, "{\"emoji\":\"\u2764\uFE0F\"}"}, fixtures::message},
        {"clear reaction", OPERATION(c.reactToTalkMessage("m1", std::nullopt)),
         {"PUT", "api/v1/talk/messages/m1/reaction", {}, R"({"emoji":null})"}, fixtures::message},
        {"delete", OPERATION(c.deleteTalkMessage("m1")), {"DELETE", "api/v1/talk/messages/m1", {}, {}},
         fixtures::message},
        {"save", OPERATION(c.saveTalkMessage("m1")), {"POST", "api/v1/talk/messages/m1/save", {}, "{}"},
         fixtures::message},
        {"propose", OPERATION(c.proposeTalkItem("m1")), {"POST", "api/v1/talk/messages/m1/proposal", {}, "{}"},
         fixtures::message},
        {"decline proposal", OPERATION(c.resolveTalkProposal("m1", false)),
         {"POST", "api/v1/talk/messages/m1/proposal/resolve", {}, R"({"accept":false})"}, fixtures::message},
        {"to item", OPERATION(c.talkMessageToItem("m1")), {"POST", "api/v1/talk/messages/m1/item", {}, "{}"}, toItem},
        {"report", OPERATION(c.reportTalk(report)), {"POST", "api/v1/talk/reports", {}, R"({"reason":"spam"})"},
         R"({"ok":true})"},
        {"block", OPERATION(c.blockTalkUser("u2")), {"PUT", "api/v1/talk/blocks/u2", {}, {}}, R"({"ok":true})"},
        {"unblock", OPERATION(c.unblockTalkUser("u2")), {"DELETE", "api/v1/talk/blocks/u2", {}, {}}, R"({"ok":true})"},
        {"read through", OPERATION(c.readTalkThread("t1", through)),
         {"PUT", "api/v1/talk/threads/t1/read", {}, R"({"seq":12})"}, R"({"readSeq":12,"unread":0})"},
        {"seen ones", OPERATION(c.readTalkThread("t1", seen)),
         {"PUT", "api/v1/talk/threads/t1/read", {}, R"({"seen":[14,16]})"}, R"({"readSeq":12,"unread":0})"},
        {"nothing read", OPERATION(c.readTalkThread("t1", ReadTalkThreadBody())),
         {"PUT", "api/v1/talk/threads/t1/read", {}, "{}"}, R"({"readSeq":12,"unread":0})"},
        {"unpin all", OPERATION(c.setTalkPins({})), {"PUT", "api/v1/talk/pins", {}, R"({"threadIds":[]})"},
         R"({"threadIds":[]})"},
        {"unmute", OPERATION(c.muteTalkThread("t1", false)),
         {"PUT", "api/v1/talk/threads/t1/mute", {}, R"({"muted":false})"}, R"({"muted":false})"},
    };
}

QList<OperationCase> callAndAiCases()
{
    // The call fixture is nested whole, so this answer decodes only while the fixture is a valid
    // call by itself.
    static const QByteArray join = joined(R"({"call":)", fixtures::call,
                                          R"(,"url":"wss://m","token":"k","video":true,"videoMaxHeight":720,
                                              "videoMaxKbps":1500})");
    static const QByteArray recordings = joined(R"({"transcribe":true,"items":[)", fixtures::recording, "]}");
    StartTalkRecordingAnalysis analysis;
    analysis.action = StartTalkRecordingAnalysis::ActionPayload::summary;
    // This value differs on purpose from the "macos" in the expected body: the client replaces the
    // caller's surface with its own platform word. With equal values the case could not tell
    // whether that happens.
    analysis.surface = StartTalkRecordingAnalysis::SurfacePayload::ios;
    analysis.providerConsent = "openai";
    analysis.billingToken = "b";
    // Just the text model is set. The expected body still has a voice key, holding null, so an
    // unset choice is written out and clears that model; a caller who wants to keep it has to fill
    // it in.
    PersonalTalkAiSettings personal;
    personal.text = record<PersonalTalkAiChoice>(R"({"provider":"openai","model":"m"})");
    UpdateTalkAiBody settings = record<UpdateTalkAiBody>(
        R"({"source":"shared","provider":"yandex","model":"","speechModel":"","folderId":"fo","perUserDay":5,
            "perChatDay":20,"clearKey":false})");
    // An absent callId is left out of the query, but an empty one is sent. The stop request
    // carries a recordingId, here equal to the call's id, and an audienceConsent text, though the
    // call names neither. In the AI settings, empty strings and false are sent as they are and are
    // not taken for unset fields.
    return {
        {"start a call", OPERATION(c.startTalkCall("t1", false)),
         {"POST", "api/v1/talk/threads/t1/calls", {}, R"({"video":false})"}, fixtures::call},
        {"join with no device", OPERATION(c.joinTalkCall("c1", "")),
         {"POST", "api/v1/talk/calls/c1/join", {}, R"({"deviceId":""})"}, join},
        {"decline", OPERATION(c.declineTalkCall("c1")), {"POST", "api/v1/talk/calls/c1/decline", {}, "{}"},
         fixtures::call},
        {"leave", OPERATION(c.leaveTalkCall("c1")), {"POST", "api/v1/talk/calls/c1/leave", {}, "{}"}, fixtures::call},
        {"recording state", OPERATION(c.talkRecording("c1")), {"GET", "api/v1/talk/calls/c1/recording", {}, {}},
         R"({"enabled":true,"maxSeconds":3600})"},
        {"stop recording", OPERATION(c.updateTalkRecording("c1", "stop")),
         {"POST", "api/v1/talk/calls/c1/recording", {},
          R"({"action":"stop","recordingId":"c1","audienceConsent":"chat-including-future-members-v1"})"},
         fixtures::recording},
        {"all recordings", OPERATION(c.talkRecordings("t1", std::nullopt)),
         {"GET", "api/v1/talk/threads/t1/recordings", {}, {}}, recordings},
        {"one call's recordings", OPERATION(c.talkRecordings("t1", QString())),
         {"GET", "api/v1/talk/threads/t1/recordings", {{"callId", ""}}, {}}, recordings},
        {"summary, surface from the platform", OPERATION(c.startTalkRecordingAnalysis("t1", "r1", analysis)),
         {"POST", "api/v1/talk/threads/t1/recordings/r1/analysis", {},
          R"({"action":"summary","surface":"macos","providerConsent":"openai","billingToken":"b"})"},
         fixtures::recording},
        {"chat AI state", OPERATION(c.talkAi("t1")), {"GET", "api/v1/talk/threads/t1/ai", {{"surface", "macos"}}, {}},
         fixtures::aiState},
        {"chat AI settings", OPERATION(c.updateTalkAi("t1", settings)),
         {"PATCH", "api/v1/talk/threads/t1/ai", {},
          R"({"source":"shared","provider":"yandex","model":"","speechModel":"","folderId":"fo","perUserDay":5,
              "perChatDay":20,"clearKey":false})"},
         fixtures::aiState},
        {"personal models", OPERATION(c.personalTalkAi()), {"GET", "api/v1/talk/ai/personal", {}, {}}, "{}"},
        {"clearing a personal model", OPERATION(c.updatePersonalTalkAi(personal)),
         {"PUT", "api/v1/talk/ai/personal", {}, R"({"text":{"provider":"openai","model":"m"},"voice":null})"}, "{}"},
    };
}

TEST_F(TalkOperations, EveryOperationSendsItsExactRequest)
{
    expectEveryRequest(threadCases());
    expectEveryRequest(messageCases());
    expectEveryRequest(callAndAiCases());
}

// The answers the acknowledgements decode are in AcknowledgementsTest.
TEST_F(TalkOperations, ARefusedBlockFailsWithTheServicesError)
{
    // The body is a well-formed error object, so the call has to end in an APIError that carries
    // the HTTP status, not in a failure to decode an acknowledgement.
    local.answers = {{403, R"({"error":{"code":"forbidden","message":"No"}})"}};
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.blockTalkUser("u2")).status, 403);
}

// A window whose entries this client cannot read is stepped over; `answers`
// are the service's windows in turn, `sent` the bound each request carried.
struct WindowCase {
    const char* name;
    // When set, the walk goes forward from this number and the bound travels as "after"; when
    // unset, it starts at the latest messages and goes backward with "before".
    std::optional<qint64> after;
    QList<QByteArray> answers;
    // An empty string stands for a request without a bound, because looking up a missing query
    // item gives an empty string. The length of the list is also the number of requests expected.
    QStringList sent;
    int messages;
    bool hasMore;
};

QByteArray unreadable(qint64 seq)
{
    // A reaction this client does not list makes the message undecodable.
    return QStringLiteral(R"({"id":"x%1","threadId":"t1","seq":%1,"authorId":"u","authorName":"A",
        "createdAt":"2025-03-01T10:00:00Z","reactions":[{"userId":"u","emoji":"\u2764"}]})")
        .arg(seq)
        .toUtf8();
}

QByteArray windowOf(const QList<QByteArray>& entries, bool hasMore)
{
    return "{\"hasMore\":" + QByteArray(hasMore ? "true" : "false") + ",\"items\":[" + entries.join(',') + "]}";
}

TEST_F(TalkOperations, MessageWindowsStepOverEntriesThisClientCannotRead)
{
    // Three entries that cannot be decoded, with 120 first and lowest and 130 last and highest. A
    // backward walk must therefore go on with before=120 and a forward walk from 100 with
    // after=130. The middle entry has nothing but a seq, which is enough to step by.
    const QByteArray undecodable = windowOf({unreadable(120), "{\"seq\":125}", unreadable(130)}, true);
    const QByteArray readable = windowOf({unreadable(110), fixtures::message}, true);
    // One readable entry ends the walk, and hasMore is then passed on from the service. If the
    // bound cannot advance, because the second window again starts at 120, because no entry has a
    // seq, or because the window is empty, the result is empty with hasMore false even where the
    // service said true. A caller that pages while hasMore holds would otherwise ask for the same
    // window without end.
    const QList<WindowCase> cases{
        {"a bad entry is left out", std::nullopt,
         {windowOf({fixtures::message, unreadable(6), fixtures::message}, true)}, {""}, 2, true},
        {"backward past the first", std::nullopt, {undecodable, readable}, {"", "120"}, 1, true},
        {"forward past the last", 100, {undecodable, readable}, {"100", "130"}, 1, true},
        {"a window that would not move", std::nullopt, {undecodable, undecodable}, {"", "120"}, 0, false},
        {"no sequence to step by", std::nullopt, {windowOf({"{\"id\":\"q\"}"}, true)}, {""}, 0, false},
        {"empty with more", std::nullopt, {windowOf({}, true)}, {""}, 0, false},
        {"empty and done", std::nullopt, {windowOf({}, false)}, {""}, 0, false},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one `local`, so requests and answers left from the previous case would
        // shift the counts and the indexes used below.
        local.requests.clear();
        local.answers.clear();
        for (const QByteArray& answer : c.answers)
            local.answers.append({200, answer});
        const TalkMessagePage page =
            run(client.talkMessages("t1", std::nullopt, c.after, 50, TalkMediaCategory::voice));
        EXPECT_EQ(page.items.size(), c.messages);
        EXPECT_EQ(page.hasMore, c.hasMore);
        // This has to be an ASSERT: the loop indexes local.requests by the positions of c.sent,
        // and a shorter list would be read past its end.
        ASSERT_EQ(local.requests.size(), c.sent.size());
        const QString key = c.after ? QStringLiteral("after") : QStringLiteral("before");
        for (qsizetype i = 0; i < c.sent.size(); ++i) {
            const auto query = queryOf(local.requests[i].url);
            EXPECT_EQ(query.value(key), c.sent[i]);
            // Only the bound moves; the other items go again unchanged.
            EXPECT_EQ(query.value("limit"), QStringLiteral("50"));
            EXPECT_EQ(query.value("media"), QStringLiteral("voice"));
        }
    }
    // Leniency covers the entries, not the window around them. Without hasMore the window itself
    // does not decode, and the call fails where it could have returned an empty page.
    local.answers = {{200, R"({"items":[]})"}};
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(
                  client.talkMessages("t1", std::nullopt, std::nullopt, 50, std::nullopt))
                  .kind(),
              ZazorClient::TransportError::Kind::decoding);
}

TEST_F(TalkOperations, RecordingsAreUploadedAsOnePartInMemory)
{
    // This overload takes the bytes themselves, here "AB", and its last argument marks a video
    // note. When true it becomes videoNote=1 in the query; when false, as in the second upload,
    // the URL has no query at all.
    answerOf(fixtures::file, [&] { return client.uploadTalkFile("t1", "voice.m4a", "audio/mp4", "AB", true); });
    const ZazorClient::Request& sent = local.requests.last();
    EXPECT_EQ(queryOf(sent.url), (QMap<QString, QString>{{"videoNote", "1"}}));
    const QByteArray type = sent.header("Content-Type").value_or("");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=zazor-"));
    // Just the prefix of the boundary is fixed, so the rest is read from the header and used to
    // build the expected body. The comparison thereby also proves that header and body agree on
    // the boundary.
    const QByteArray boundary = type.mid(type.indexOf('=') + 1);
    // Multipart framing depends on exact bytes: lines end in CR LF, an empty line parts the
    // headers from the content, and the last boundary carries two more dashes. The CR LF before
    // that boundary belongs to the framing and not to the file.
    EXPECT_EQ(*sent.body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"voice.m4a\"\r\n"
                              "Content-Type: audio/mp4\r\n\r\nAB\r\n--" + boundary + "--\r\n");

    answerOf(fixtures::file, [&] { return client.uploadTalkFile("t1", "note.mp4", "video/mp4", "", false); });
    EXPECT_FALSE(local.requests.last().url.hasQuery());
}

TEST(TalkUploads, FilesFromDiskAreStreamedWithoutACopy)
{
    TempDir dir;
    // An empty shared temporary folder, so that any copy made there shows.
    TempDir temp;
    // Restores the variable on every way out of the test, including the early return of a failed
    // ASSERT. Being declared after `temp`, it is destroyed first, so TMPDIR no longer names that
    // folder when the folder goes.
    struct Restore {
        QByteArray saved = qgetenv("TMPDIR");
        ~Restore() { qputenv("TMPDIR", saved); }
    } restore;
    qputenv("TMPDIR", temp.path().toUtf8());
    const QString source = dir.filePath("say \"hi\".txt");
    QFile out(source);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file has 3 * 1024 * 1024 + 5 = 3145733 bytes of one value that the multipart headers do
    // not contain, so counting that value in the received body tells whether the content arrived
    // complete. The five extra bytes keep the size off a round block boundary.
    out.write(QByteArray(3 * 1024 * 1024 + 5, '\x7f'));
    out.close();
    const auto leftovers = [&temp] { return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };

    LoopbackServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    server.enqueue(LoopbackServer::Response::json(200, fixtures::file));
    // Nothing lies in the temporary folder while the upload is under way.
    QStringList during;
    // The handler looks into the temporary folder when the server handles the request, a moment
    // the checks after the call cannot see. Returning nullopt leaves the reply to the queued
    // answer.
    server.setHandler([&](const LoopbackServer::Request&) -> std::optional<LoopbackServer::Response> {
        during += leftovers();
        return std::nullopt;
    });
    QList<double> fractions;
    const TalkFile file = run(client.uploadTalkFile("t1", "say \"hi\".txt", "text/plain", source,
                                                    [&fractions](double f) { fractions.append(f); }));
    EXPECT_EQ(file.id, QStringLiteral("f1"));
    ASSERT_EQ(server.requestCount(), 1);
    const QByteArray body = server.requests().at(0).body;
    // The double quote would end the header parameter: a single one stands
    // in its place, and the file's own bytes are untouched.
    EXPECT_TRUE(body.contains("filename=\"say 'hi'.txt\"\r\n")) << body.left(400).toStdString();
    EXPECT_EQ(body.count('\x7f'), 3 * 1024 * 1024 + 5);
    // Without this check the loop below would pass on an empty list and say nothing about
    // progress.
    ASSERT_FALSE(fractions.isEmpty());
    for (double f : fractions)
        EXPECT_LE(f, 1.0);
    EXPECT_EQ(during, QStringList());
    EXPECT_EQ(leftovers(), QStringList());

    // A refusal leaves nothing behind either.
    server.enqueue(LoopbackServer::Response::json(200, R"({"id":"f1"})"));
    // The status is 200 but the file record lacks its other fields, so the failure comes from
    // decoding the answer, after the upload has gone out. This covers cleanup on the error path.
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.uploadTalkFile("t1", "a", "text/plain", source, {})).kind(),
              ZazorClient::TransportError::Kind::decoding);
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_TRUE(QFile::exists(source));
}

// A chat file's upload and a message's post end on the network when their
// cancellation fires, and fail as cancelled.
TEST(TalkUploads, AnUploadAndAPostEndWithTheirCancellation)
{
    TempDir dir;
    QFile out(dir.filePath("a.txt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("hello");
    out.close();
    LoopbackServer server;
    QtHttpTransport manager;
    const ZazorClient client(testConfig(server.baseUrl()), &manager);
    LoopbackServer::Response held;
    // The answer is one opening brace and a ten-minute wait, so it cannot complete while the test
    // runs, and the cancellation is what ends the operation.
    held.chunks = {{"{", std::chrono::minutes(10)}};
    // These lambdas are coroutines that reach their captures through the closure object, so the
    // array must outlive the tasks they return. The cancellation is a by-value parameter and is
    // therefore kept in the coroutine's own frame.
    const std::function<QCoro::Task<>(std::shared_ptr<ZazorClient::Cancellation>)> operations[] = {
        [&](std::shared_ptr<ZazorClient::Cancellation> cancellation) -> QCoro::Task<> {
            co_await client.uploadTalkFile("t1", "a.txt", "text/plain", dir.filePath("a.txt"), {},
                                           std::move(cancellation));
        },
        [&](std::shared_ptr<ZazorClient::Cancellation> cancellation) -> QCoro::Task<> {
            SendTalkMessageBody body;
            body.clientId = "c1";
            co_await client.sendTalkMessage("t1", body, std::move(cancellation));
        },
    };
    for (const auto& operation : operations) {
        server.enqueue(held);
        // The server counts requests across both operations, so the wait is for one more than
        // before and not for a fixed number.
        const int before = server.requestCount();
        const auto cancellation = std::make_shared<ZazorClient::Cancellation>();
        QCoro::Task<> running = operation(cancellation);
        // A QCoro task starts running when it is created, so the request goes out without being
        // awaited. Waiting for its arrival makes the cancellation hit an operation under way;
        // cancelling earlier would test a request that was not yet sent.
        ASSERT_TRUE(server.waitForRequests(before + 1));
        cancellation->cancel();
        EXPECT_EQ(failureOf<ZazorClient::NetworkError>(std::move(running)).code(), NetworkFailure::cancelled);
    }
}

TEST_F(TalkOperations, OnTheDeviceAFileFromDiskGoesInOneBodyWithoutProgress)
{
    TempDir dir;
    QFile out(dir.filePath("a.txt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("hello");
    out.close();
    bool progressed = false;
    answerOf(fixtures::file, [&] {
        return client.uploadTalkFile("t1", "a.txt", "text/plain", dir.filePath("a.txt"),
                                     [&progressed](double) { progressed = true; });
    });
    // The content must stand directly between the empty line that ends the part's headers and the
    // line break before the closing boundary, with nothing added to it.
    EXPECT_TRUE(local.requests.last().body->contains("\r\n\r\nhello\r\n--"));
    EXPECT_FALSE(progressed);
    // A path that cannot be opened is reported as a FileError, which lets a caller tell a local
    // problem from a network or decoding one.
    EXPECT_THROW(run(client.uploadTalkFile("t1", "a", "text/plain", dir.filePath("missing"), {})),
                 ZazorClient::FileError);
}

TEST_F(TalkOperations, TheSurfaceIsThePlatformWordWhenTheServiceKnowsIt)
{
    AskTalkAiBody ask;
    ask.requestId = "R";
    // Set to a word other than the fixture's platform, so that the result shows which of the two
    // was sent.
    ask.surface = AskTalkAiBody::SurfacePayload::ios;
    ask.prompt = "Why?";
    ask.providerConsent = "openai";
    ask.billingToken = "b";
    // Reads the latest request at the time of the call, so it has to be used after the operation
    // it is meant to check.
    const auto surfaceSent = [this] { return JsonReader::parse(*local.requests.last().body)["surface"].toString(); };
    answerOf("{}", [&] { return client.askTalkAi("t1", ask); });
    EXPECT_EQ(surfaceSent(), QStringLiteral("macos"));

    // Neither word is taken as a surface: "linux" is not one the service knows, and "MacOS"
    // differs from "macos" in case, so the match is exact. The caller's own value, ios, is then
    // sent unchanged.
    for (const char* platform : {"linux", "MacOS"}) {
        ZazorClient::Config config = client.config();
        config.platform = QString::fromLatin1(platform);
        // The platform belongs to the client's configuration, so a changed copy needs a new
        // client. It is put back on the same in-memory transport, which keeps its requests visible
        // in `local`.
        client = ZazorClient(config, nullptr).onDevice(local.transport());
        answerOf("{}", [&] { return client.askTalkAi("t1", ask); });
        EXPECT_EQ(surfaceSent(), QStringLiteral("ios")) << platform;
    }
}

TEST_F(TalkOperations, OnlyTheProposalOfTheChatAiAnswerIsRead)
{
    // The seq here has the wrong type and would fail if it were decoded. The call succeeds with no
    // proposal, which shows that the rest of the answer is ignored.
    EXPECT_FALSE(answerOf(R"({"proposal":null,"seq":"not a number"})", [&] {
                     return client.askTalkAi("t1", AskTalkAiBody());
                 }).proposal);
    const TalkAiProposal proposal = answerOf(R"({"proposal":{"by":"llm","drafts":[],"fellBack":false,"limited":false}})", [&] {
        return client.askTalkAi("t1", AskTalkAiBody());
    });
    EXPECT_TRUE(proposal.proposal);
}

TEST(TalkRecords, DecodingFollowsTheWireRules)
{
    // The tag argument only passes the type R to the generic lambda; its value is not used. Just
    // JsonDecodingError counts as a refusal, so an exception of another kind leaves the lambda and
    // fails the test.
    const auto decodes = [](auto tag, const QByteArray& json) {
        using R = decltype(tag);
        try {
            R::fromJson(JsonReader::parse(json));
            return true;
        } catch (const JsonDecodingError&) {
            return false;
        }
    };
    QByteArray thread = fixtures::thread;
    EXPECT_TRUE(decodes(TalkThread(), thread));
    // One thread of an unknown kind fails the whole page, unlike a message window, which leaves
    // out entries it cannot read. The next two lines show that members is required even when it
    // would be empty, and that a date without a time is refused.
    EXPECT_FALSE(decodes(TalkThreadPage(), joined(R"({"items":[)", QByteArray(thread).replace("direct", "channel"), "]}")));
    EXPECT_FALSE(decodes(TalkThread(), QByteArray(thread).replace(R"("members":[],)", "")));
    EXPECT_FALSE(decodes(TalkThread(), QByteArray(thread).replace("2025-03-01T10:00:00Z", "2025-03-01")));

    const QByteArray message = fixtures::message;
    // Inserts at position 1, right after the opening brace, and adds the comma that parts the new
    // key from the existing ones. It works on a copy, so the shared message stays unchanged
    // between checks.
    const auto withMessageKey = [&message](const char* extra) {
        return QByteArray(message).insert(1, QByteArray(extra) + ",");
    };
    EXPECT_TRUE(decodes(TalkMessage(), withMessageKey("\"reactions\":[{\"userId\":\"u\",\"emoji\":\"\u2764\uFE0F\"}]")));
    EXPECT_FALSE(decodes(TalkMessage(), withMessageKey("\"reactions\":[{\"userId\":\"u\",\"emoji\":\"\u2764\"}]")));
    EXPECT_FALSE(decodes(TalkMessage(), withMessageKey(R"("system":{"type":"call","callId":"c1"})")));
    // The extra callId, a key of the call form refused just above, does not disturb the choice: an
    // entry of type item is held as Case2Payload.
    const auto task = record<TalkMessage>(withMessageKey(R"("system":{"type":"item","itemId":"i","title":"T","callId":"c"})"));
    EXPECT_TRUE(std::holds_alternative<TalkSystem::Case2Payload>(task.system->value));
    EXPECT_EQ(zazor_client_test::canonical(JsonWriter::serialize(record<TalkMessage>(message))),
              zazor_client_test::canonical(message));

    QByteArray call = fixtures::call;
    EXPECT_FALSE(decodes(TalkCallList(), joined(R"({"items":[)", QByteArray(call).replace("ringing", "paused"), "]}")));
    // The end time is required, whereas mediaEpoch on the next line may be missing and then reads
    // as unset.
    EXPECT_FALSE(decodes(TalkCall(), QByteArray(call).replace(R"("endsAt":"2025-03-01T11:00:00Z",)", "")));
    EXPECT_FALSE(record<TalkCall>(call).mediaEpoch);
    EXPECT_FALSE(decodes(TalkConfig(), R"({"chats":true,"calls":true,"video":false,"direct":true,"files":true,
        "voice":true,"fileMaxMb":25,"callMaxParticipants":8,"callMaxMinutes":60})"));
    // The same answer with maxSeconds added decodes in callAndAiCases, so that key is required.
    // Likewise the result below is refused for lacking the message that messageCases supplies.
    EXPECT_FALSE(decodes(TalkRecordingState(), R"({"enabled":true})"));
    EXPECT_FALSE(decodes(TalkToItemResult(), R"({"itemId":"i1"})"));
}

}  // namespace talk_operations_test
