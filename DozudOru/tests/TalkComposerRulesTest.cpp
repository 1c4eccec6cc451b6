/*
 * Checks the composer's decisions as plain functions of their arguments, mostly through tables of
 * input and expected result. The rules cover mention suggestions, addressing the chat AI, which
 * buttons show, slides during recording and note lengths, and further tests cover preview texts,
 * badge colours and voice playback. Small builders make the thread, the AI state and the messages,
 * so that a case names only what it varies. Results that contain words depend on the language,
 * which a LanguageScope object sets for the block it lives in.
 */
#include "DozudOru/talk/TalkBadge.h"
#include "DozudOru/talk/TalkText.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "DozudOru/talk/composer/TalkPlaybackRules.h"
#include "api/client/JsonReader.h"
#include "l10n/engine/L10n.h"
#include "platform/files/PrivateTemp.h"
#include "testing/LanguageScope.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace talk_composer_rules_test {

using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadKind;
namespace Rules = TalkComposerRules;

// The name repeats the id, so a list of names in a result reads as a list of ids. A member without
// a mention has no handle to suggest.
TalkPerson member(const QString& id, std::optional<QString> mention)
{
    TalkPerson person;
    person.id = id;
    person.name = id;
    person.mention = std::move(mention);
    return person;
}

// The members cover the cases the suggestions must tell apart: the user's own handle, two Latin
// handles with the same beginning, one member without a handle and two Cyrillic ones. Expected
// lists follow this order, so moving a member changes them.
TalkThread group(bool canManage, TalkThreadKind kind = TalkThreadKind::group)
{
    TalkThread thread;
    thread.id = "t";
    thread.kind = kind;
    thread.canManage = canManage;
    thread.canWrite = true;
    thread.members = {member("me", "myself"), member("u1", "anna"), member("u2", "andrew"), member("u3", std::nullopt),
                      member("u4", "анна"), member("u5", "борис")};
    return thread;
}

// Only the enabled flag varies; ready stays true, so a refusal seen with false comes from the
// switch alone.
TalkAiState aiOn(bool enabled = true)
{
    return TalkAiState::fromJson(JsonReader::parse(
        QStringLiteral(R"({"enabled":%1,"ready":true,"source":"platform","speech":false,"remainingUser":3,
            "remainingChat":9,"keyConfigured":false})")
            .arg(enabled ? "true" : "false")
            .toUtf8()));
}

TEST(TalkComposerRules, MentionSuggestionsInEnglishAndRussianText)
{
    // The query is what follows an "@" that starts a word, matched against the beginning of the
    // handles without regard to case: "hi @AN" finds anna and andrew. An "@" inside a word, as in
    // "mail@an", opens no list, and a space after the name closes it. "all" needs a manager, and
    // u3 never shows for want of a handle.
    const struct {
        const char* locale;
        const char* text;
        bool manager;
        QStringList shown;
    } cases[] = {
        {"en", "hi @", true, {"Vovuvado", "all", "anna", "andrew", "анна", "борис"}},
        {"en", "hi @an", true, {"anna", "andrew"}},
        {"en", "hi @AN", true, {"anna", "andrew"}},
        {"en", "@", false, {"Vovuvado", "anna", "andrew", "анна", "борис"}},
        {"en", "@v", false, {"Vovuvado"}},
        {"en", "mail@an", true, {}},
        {"en", "@anna and", true, {}},
        {"en", "hi", true, {}},
        {"en", "@my", true, {}}, // the user's own handle
        {"ru", "привет @ан", true, {"анна"}},
        {"ru", "привет\n@", true, {"Пелори", "все", "anna", "andrew", "анна", "борис"}},
        {"ru", "@п", false, {"Пелори"}},
        {"ru", "@вс", true, {"все"}},
        {"ru", "почта@бо", true, {}},
    };
    for (const auto& c : cases) {
        // Made anew for each case, because the names for the chat AI and for everyone are
        // translated: a bare "@" offers "Vovuvado" and "all" in English but "Пелори" and "все" in
        // Russian.
        const LanguageScope language(QString::fromLatin1(c.locale));
        EXPECT_EQ(Rules::mentionSuggestions(QString::fromUtf8(c.text), false, false, group(c.manager), aiOn(), "me"),
                  c.shown)
            << c.locale << " " << c.text;
    }
}

TEST(TalkComposerRules, MentionSuggestionsStopAtEightAndFollowTheChat)
{
    const LanguageScope language("en");
    TalkThread many = group(true);
    many.members.clear();
    for (int i = 0; i < 12; ++i)
        many.members << member(QString::number(i), QStringLiteral("m%1").arg(i));
    // The limit counts the two special entries as well, so twelve members leave room for six: 2 +
    // 6 = 8.
    const QStringList eight = Rules::mentionSuggestions("@", false, false, many, aiOn(), "me");
    EXPECT_EQ(eight, (QStringList{"Vovuvado", "all", "m0", "m1", "m2", "m3", "m4", "m5"}));

    // No "all" in a direct chat, none without managing; no chat AI while off.
    EXPECT_EQ(Rules::mentionSuggestions("@a", false, false, group(true, TalkThreadKind::direct), aiOn(), "me"),
              (QStringList{"anna", "andrew"}));
    // The user can't manage and the chat AI is off, so both special entries drop out. The user's
    // own handle is skipped too, which makes anna the first.
    EXPECT_EQ(Rules::mentionSuggestions("@", false, false, group(false), aiOn(false), "me").first(), "anna");
    // An AI state that is absent removes the chat AI but leaves "all", which depends on the rights
    // in the thread.
    EXPECT_TRUE(Rules::mentionSuggestions("@", false, false, group(true), std::nullopt, "me").contains("all"));
    // Nothing while editing, recording or before the thread is loaded.
    EXPECT_TRUE(Rules::mentionSuggestions("@", true, false, group(true), aiOn(), "me").isEmpty());
    EXPECT_TRUE(Rules::mentionSuggestions("@", false, true, group(true), aiOn(), "me").isEmpty());
    EXPECT_TRUE(Rules::mentionSuggestions("@", false, false, std::nullopt, aiOn(), "me").isEmpty());
}

TEST(TalkComposerRules, InsertingAMentionReplacesTheTypedQuery)
{
    // Everything from the "@" on is replaced and a space is added, so typing can go on at once.
    // The handle keeps its own spelling: "@Бо" becomes "@борис ", not "@Борис ".
    EXPECT_EQ(Rules::insertMention("hi @a", "all"), "hi @all ");
    EXPECT_EQ(Rules::insertMention("@", "anna"), "@anna ");
    EXPECT_EQ(Rules::insertMention(QString::fromUtf8("мы @Бо"), QString::fromUtf8("борис")),
              QString::fromUtf8("мы @борис "));
    const LanguageScope language("ru");
    const QString text = Rules::insertMention("@a", L10n::string("talk.mentionAll"));
    EXPECT_EQ(text, QString::fromUtf8("@все "));
    // The added space ends the query, so the list doesn't open again right after a choice.
    EXPECT_TRUE(Rules::mentionSuggestions(text, false, false, group(true), aiOn(), "me").isEmpty());
}

TEST(TalkComposerRules, AddressingTheChatAi)
{
    const LanguageScope language("en");
    // Both language names count whatever language is set, so the Russian one is found under
    // English here. The name must be a whole word after an "@" that starts one: a comma may follow
    // it, but "@vovuvadox" is another word and "mail@vovuvado" looks like an address.
    const struct {
        const char* text;
        bool addresses;
    } cases[] = {
        {"@Vovuvado what is due?", true}, {"hey @VOVUVADO", true}, {"@пелори, помоги", true},
        {"@ПЕЛОРИ", true},                {"vovuvado without at", false}, {"mail@vovuvado", false},
        {"@vovuvadox", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::addressesMascot(aiOn(), false, QString::fromUtf8(c.text)), c.addresses) << c.text;
    // Each of these lines changes one argument of a call that would otherwise be true: the AI
    // switched off, its state absent, and the flag in the middle set.
    EXPECT_FALSE(Rules::addressesMascot(aiOn(false), false, "@vovuvado"));
    EXPECT_FALSE(Rules::addressesMascot(std::nullopt, false, "@vovuvado"));
    EXPECT_FALSE(Rules::addressesMascot(aiOn(), true, "@vovuvado"));
}

TEST(TalkComposerRules, RowOffersFollowConfigurationRightsAndState)
{
    TalkConfig config = TalkConfig::fromJson(JsonReader::parse(
        R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
            "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})"));
    TalkThread thread = group(true);
    // The group has no permissions set yet, and neither that nor a thread that is absent forbids
    // recording. A configuration that is absent does, as the fifth check shows.
    EXPECT_TRUE(Rules::canRecord(false, false, config, thread));
    EXPECT_TRUE(Rules::canRecord(false, false, config, std::nullopt));
    EXPECT_FALSE(Rules::canRecord(true, false, config, thread));
    EXPECT_FALSE(Rules::canRecord(false, true, config, thread));
    EXPECT_FALSE(Rules::canRecord(false, false, std::nullopt, thread));
    // The values are filled in by position, and the third one turns recording off. Attaching files
    // and video notes still pass, so they don't hang on that right.
    thread.permissions = Components::Schemas::TalkPermissions{true, true, false, true, true, true, true, true};
    EXPECT_FALSE(Rules::canRecord(false, false, config, thread));
    EXPECT_TRUE(Rules::attachAllowed(false, config, thread));
    EXPECT_TRUE(Rules::videoNotesAvailable(config, thread, true));
    EXPECT_FALSE(Rules::videoNotesAvailable(config, thread, false));
    // Video notes need the right to send files, so withdrawing it takes them away together with
    // attachments.
    thread.permissions->files = false;
    EXPECT_FALSE(Rules::attachAllowed(false, config, thread));
    EXPECT_FALSE(Rules::videoNotesAvailable(config, thread, true));
    // The configuration decides before any thread does: with files off there, attaching is refused
    // even though no thread is given to forbid it.
    config.files = false;
    EXPECT_FALSE(Rules::attachAllowed(false, config, std::nullopt));
    EXPECT_FALSE(Rules::attachAllowed(true, std::nullopt, std::nullopt));

    // Send needs something to send: text that isn't blank, or at least one attachment. With the
    // last flag set only the text counts, so two attachments and no text show no button.
    EXPECT_FALSE(Rules::showsSend(" \n\t ", 0, false));
    EXPECT_TRUE(Rules::showsSend(" x ", 0, true));
    EXPECT_TRUE(Rules::showsSend("", 2, false));
    EXPECT_FALSE(Rules::showsSend("", 2, true));
    // Record takes the place of send, so it needs blank text and no attachments. The second flag
    // keeps it in view over typed text, but nothing helps when the first is false.
    EXPECT_TRUE(Rules::showsRecord(true, false, 0, " \n"));
    EXPECT_FALSE(Rules::showsRecord(true, false, 1, ""));
    EXPECT_FALSE(Rules::showsRecord(true, false, 0, "text"));
    EXPECT_TRUE(Rules::showsRecord(true, true, 0, "text"));
    EXPECT_FALSE(Rules::showsRecord(false, true, 0, ""));
}

TEST(TalkComposerRules, SlidesLockBeforeTheyCancel)
{
    // Locking needs 56 points up and cancelling 72 to the left, and the slide must also go further
    // that way than the other. At (-72, -80) both distances are reached and the upward one is
    // longer, so it locks; at (-80, 79) it cancels, while the equal (-80, 80) does nothing.
    const struct {
        QPointF translation;
        Rules::Slide slide;
    } cases[] = {
        {{0, -56}, Rules::Slide::Lock},   {{0, -55}, Rules::Slide::None},  {{60, -60}, Rules::Slide::None},
        {{-72, 0}, Rules::Slide::Cancel}, {{-71, 0}, Rules::Slide::None},  {{-72, -80}, Rules::Slide::Lock},
        {{-80, 79}, Rules::Slide::Cancel}, {{-80, 80}, Rules::Slide::None}, {{0, 100}, Rules::Slide::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::slide(c.translation), c.slide) << c.translation.x() << "," << c.translation.y();
}

TEST(TalkComposerRules, NoteLengthsAndFiles)
{
    // A fixed start in UTC keeps the lengths independent of the machine's clock and time zone.
    const QDateTime start(QDate(2026, 1, 1), QTime(10, 0), QTimeZone::utc());
    EXPECT_EQ(Rules::elapsed(start, start.addSecs(75)), "75s");
    // The running time counts full seconds, so 7.9 still reads 7. An end before the start gives 0
    // and not a negative time.
    EXPECT_EQ(Rules::elapsed(start, start.addMSecs(7900)), "7s");
    EXPECT_EQ(Rules::elapsed(start, start.addSecs(-5)), "0s");
    // A voice note's length is brought into the range 1 to 600: 0.2 seconds becomes 1 and 900
    // becomes 600. In between, 2.5 seconds gives 3.
    EXPECT_EQ(Rules::voiceNoteSeconds(start, start.addMSecs(200)), 1);
    EXPECT_EQ(Rules::voiceNoteSeconds(start, start.addMSecs(2500)), 3);
    EXPECT_EQ(Rules::voiceNoteSeconds(start, start.addSecs(900)), 600);

    // A video note that is too long is refused, not shortened as a voice note is. There is a
    // little slack, so 60.5 still goes out as 60 while 60.6 gives nothing. Zero, negative,
    // infinite and NaN lengths give nothing either; the last two have no integer value to convert
    // to.
    const struct {
        double seconds;
        std::optional<qint64> sent;
    } videos[] = {{0.4, 1},
                  {60.4, 60},
                  {60.5, 60},
                  {60.6, std::nullopt},
                  {0, std::nullopt},
                  {-1, std::nullopt},
                  {std::numeric_limits<double>::infinity(), std::nullopt},
                  {std::nan(""), std::nullopt}};
    for (const auto& v : videos)
        EXPECT_EQ(Rules::videoNoteSeconds(v.seconds), v.sent) << v.seconds;

    const QFileInfo voice(Rules::noteFile(false));
    // In the program's private folder, never the shared temporary one.
    EXPECT_EQ(voice.absolutePath(), PrivateTemp::folder());
    EXPECT_TRUE(voice.fileName().startsWith("talk-note-"));
    EXPECT_EQ(voice.suffix(), "m4a");
    // What stands between the prefix and the suffix must be 36 characters without small letters,
    // the length of a UUID with hyphens.
    const QString id = voice.completeBaseName().mid(QString("talk-note-").size());
    EXPECT_EQ(id, id.toUpper());
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(QFileInfo(Rules::noteFile(true)).suffix(), "mov");
}

// The fixed fields are inserted after parsing, so a case in the table gives only what shapes the
// preview. Even "{}" makes a complete message, whose preview is empty.
TalkMessage message(const char* json)
{
    QJsonObject object = JsonReader::parse(json).toObject();
    object.insert("id", "m");
    object.insert("threadId", "t");
    object.insert("seq", 1);
    object.insert("authorId", "u1");
    object.insert("authorName", "Ann");
    object.insert("createdAt", "2025-03-01T10:00:00Z");
    return TalkMessage::fromJson(object);
}

TEST(TalkComposerRules, PreviewTextsPerKindOfMessage)
{
    // These fragments are spliced into the JSON of several cases, as an entry of "files" or as the
    // file of a voice note.
    const char* file = R"({"id":"f","name":"plan.pdf","mime":"application/pdf","kind":"file","size":1})";
    const char* audio = R"({"id":"v","name":"v","mime":"audio/mp4","kind":"audio","size":1})";
    // Deletion wins over files, and text wins over files too. A call's seconds become minutes
    // rounded to the nearest, but at least one: 29 gives 1, 90 gives 2, 149 gives 2 and 150 gives
    // 3. Zero or absent seconds show no length, and a missed call shows none even with 300.
    const struct {
        const char* locale;
        QString json;
        const char* preview;
    } cases[] = {
        {"en", R"({"text":"gone","deletedAt":"2025-03-01T10:00:00Z","files":[)" + QString(file) + "]}", "Message deleted"},
        {"en", R"({"system":{"type":"item","itemId":"i","title":"Buy milk"}})", "New task “Buy milk”"},
        {"en", R"({"system":{"type":"call","callId":"c","video":true,"endReason":"finished","seconds":29}})",
         "Video call · 1 min"},
        {"en", R"({"system":{"type":"call","callId":"c","video":false,"endReason":"finished","seconds":90}})",
         "Call · 2 min"},
        {"en", R"({"system":{"type":"call","callId":"c","video":false,"seconds":149}})", "Call · 2 min"},
        {"en", R"({"system":{"type":"call","callId":"c","video":false,"endReason":"limit","seconds":150}})",
         "Call · 3 min"},
        {"en", R"({"system":{"type":"call","callId":"c","video":false,"endReason":"finished","seconds":0}})", "Call"},
        {"en", R"({"system":{"type":"call","callId":"c","video":true}})", "Video call"},
        {"en", R"({"system":{"type":"call","callId":"c","video":true,"endReason":"missed","seconds":300}})",
         "Missed call"},
        {"en", R"({"system":{"type":"call","callId":"c","video":false,"endReason":"declined"}})", "Call declined"},
        {"en", R"({"system":{"type":"call","callId":"c","video":false,"endReason":"cancelled"}})", "Call cancelled"},
        {"en", R"({"system":{"type":"call","callId":"c","video":false,"endReason":"failed"}})", "Couldn’t connect"},
        {"en", R"({"text":"two\nlines","files":[)" + QString(file) + "]}", "two lines"},
        // The chat's markdown has no italics: single stars stay.
        {"en", R"({"text":"# Plan\n\n*soon*","ai":{"provider":"p","model":"m"}})", "Plan *soon*"},
        {"en", R"({"voice":{"file":)" + QString(audio) + R"(,"seconds":4,"video":true}})", "⏺ Video message"},
        {"en", R"({"voice":{"file":)" + QString(audio) + R"(,"seconds":4}})", "🎙 Voice message"},
        {"en", R"({"files":[)" + QString(file) + "]}", "📎 plan.pdf"},
        {"en", "{}", ""},
        {"ru", R"({"text":"x","deletedAt":"2025-03-01T10:00:00Z"})", "Сообщение удалено"},
        {"ru", R"({"voice":{"file":)" + QString(audio) + R"(,"seconds":4}})", "🎙 Голосовое сообщение"},
        {"ru", R"({"system":{"type":"call","callId":"c","video":false,"endReason":"missed"}})", "Пропущенный звонок"},
    };
    for (const auto& c : cases) {
        // The language must be in place before the preview is made, since its words are looked up
        // during that call.
        const LanguageScope language(QString::fromLatin1(c.locale));
        EXPECT_EQ(TalkText::preview(message(c.json.toUtf8().constData())), QString::fromUtf8(c.preview))
            << c.locale << " " << c.json.toStdString();
    }
}

TEST(TalkComposerRules, CallParticipantNamesAndBadgeColours)
{
    const auto call = Components::Schemas::TalkCall::fromJson(JsonReader::parse(
        R"({"id":"c","threadId":"t","ring":false,"video":false,"status":"active","createdBy":"me",
            "participants":["me","u1","ghost","u4","u1"],"endsAt":"2025-03-01T11:00:00Z",
            "createdAt":"2025-03-01T10:00:00Z"})"));
    const QList<TalkPerson> members{member("me", std::nullopt), member("u1", std::nullopt), member("u4", std::nullopt)};
    // The names come in the call's order, without the user. "ghost" is no member and drops out,
    // while the repeated u1 is listed twice because nothing removes duplicates.
    EXPECT_EQ(TalkText::participantNames(call, members, "me"), "u1, u4, u1");
    // An empty own id matches nobody, so "me" is listed like the others.
    EXPECT_EQ(TalkText::participantNames(call, members, ""), "me, u1, u4, u1");
    EXPECT_EQ(TalkText::participantNames(call, {member("me", std::nullopt)}, "me"), "");

    // The last four characters read as hexadecimal pick one of five colours.
    const QColor palette[] = {QColor::fromRgbF(0.95f, 0.60f, 0.44f), QColor::fromRgbF(0.50f, 0.65f, 0.84f),
                              QColor::fromRgbF(0.61f, 0.77f, 0.55f), QColor::fromRgbF(0.84f, 0.60f, 0.76f)};
    // The remainder after dividing by five is the index: abcd is 43981, which leaves 1, and 12 is
    // 18, which leaves 3.
    EXPECT_EQ(TalkBadge::tint("thread-abcd"), palette[1]);
    EXPECT_EQ(TalkBadge::tint("0000"), palette[0]);
    EXPECT_EQ(TalkBadge::tint("12"), palette[3]);
    // The last four characters are read as a whole, so "zz12" is no number although it ends in
    // digits, and it falls back to the first colour.
    EXPECT_EQ(TalkBadge::tint("zz12"), palette[0]);
    // Nothing but a sign and hexadecimal digits reads as a number.
    for (const char* notANumber : {"0x1f", " 12", "12 ", "++12", "+", "1 2"})
        EXPECT_EQ(TalkBadge::tint(QString::fromLatin1(notANumber)), palette[0]) << notANumber;
    // A leading plus is accepted, so this is 18 again and gets the same colour as "12".
    EXPECT_EQ(TalkBadge::tint("+12"), palette[3]);
    EXPECT_EQ(TalkBadge::tint(""), palette[0]);
    EXPECT_EQ(TalkBadge::tint("-abc"), TalkBadge::tint("-abc"));
}

TEST(TalkPlaybackRules, OnlyLiveVoiceMessagesPlayOn)
{
    // The file stays the same in the voice cases, so only the video flag and the deletion decide.
    // A video flag that is absent counts the same as false.
    const char* file = R"({"id":"f","name":"v","mime":"audio/mp4","kind":"audio","size":1})";
    const struct {
        QString extra;
        bool playable;
    } cases[] = {
        {QString(R"("voice":{"file":%1,"seconds":3})").arg(file), true},
        {QString(R"("voice":{"file":%1,"seconds":3,"video":false})").arg(file), true},
        {QString(R"("voice":{"file":%1,"seconds":3,"video":true})").arg(file), false},
        {QString(R"("voice":{"file":%1,"seconds":3},"deletedAt":"2025-03-01T10:00:00Z")").arg(file), false},
        {R"("text":"hi")", false},
    };
    for (const auto& c : cases) {
        // Each extra is put in after a trailing comma, so it has to be at least one complete key
        // and value for the JSON to parse.
        const auto message = Components::Schemas::TalkMessage::fromJson(JsonReader::parse(
            (R"({"id":"m","threadId":"t","seq":1,"authorId":"u","authorName":"A","createdAt":"2025-03-01T10:00:00Z",)" +
             c.extra + "}")
                .toUtf8()));
        EXPECT_EQ(TalkPlaybackRules::isPlayableVoice(message), c.playable) << c.extra.toStdString();
    }
}

}  // namespace talk_composer_rules_test
