/*
 * Drives the recordings list widget against canned server answers and reads back what its labels
 * and audio row show. Each case fixes the interface language or the requested scope, builds a
 * fresh list, loads its model, lets pending work settle and flushes deferred deletions before
 * looking at child widgets. That order matters, because widgets of an earlier state remain
 * findable as children until their deletion has run. A gate on the service holds an answer back,
 * so the loading state can be examined before the result arrives.
 */
#include "DozudOru/calls/TalkRecordingsList.h"
#include "DozudOru/calls/TalkRecordingsModel.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/generated/Talk.h"
#include "testing/LanguageScope.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>

namespace talk_recordings_list_test {

using namespace app_data_fixture;

class TalkRecordingsListTest : public AppDataTest {};

// The time a recording was asked for: day, short month, hours and minutes in
// the interface language, whatever the machine's locale; never seconds.
TEST_F(TalkRecordingsListTest, RequestTimesReadInTheInterfaceLanguage)
{
    // Failed and with size 0, the item still has a request time to show. The instant carries 33
    // seconds so that a format with seconds would not match the anchored patterns below.
    service.answer("GET /api/v1/talk/threads/t1/recordings", 200, R"({"transcribe":false,"items":[
        {"id":"r1","status":"failed","required":["me"],"consented":["me"],"maxSeconds":3600,"requestedBy":"me",
         "requestedAt":"2026-03-05T14:07:33.000Z","expiresAt":"2026-04-05T14:07:33.000Z","size":0}]})");
    const auto data = account();
    struct Case {
        const char* language;
        const char* pattern;
    };
    // Day and hour are left as open digits because the machine's time zone may shift them: 14:07
    // UTC is 04:07 on 6 March at UTC+14. The month is March in every zone, so its name can be
    // fixed.
    const Case cases[] = {
        {"ru", R"(^\d{1,2} мар\., \d{1,2}:\d{2}$)"},
        {"kk", R"(^\d{1,2} нау\., \d{1,2}:\d{2}$)"},
        {"en", R"(^Mar \d{1,2}, \d{1,2}:\d{2} [AP]M$)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Declared before the list, so the language is set when the list builds its texts and
        // outlives the list at the end of the round.
        const LanguageScope language(QString::fromLatin1(c.language));
        TalkRecordingsList list(*data, QStringLiteral("t1"));
        list.show();
        runTask(list.model().load());
        settle();
        // Cards of earlier loads go with their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QRegularExpression expected(QString::fromUtf8(c.pattern));
        QStringList texts;
        for (const QLabel* label : list.findChildren<QLabel*>())
            texts.append(label->text());
        // Exactly one label may match: none means a wrong format, two would mean a card of an
        // earlier load was still there.
        EXPECT_EQ(texts.filter(expected).size(), 1) << texts.join(u'|').toStdString();
    }
}

// How long a ready recording is kept: the language's own abbreviated date
// with its year, never a numeric pattern and never a time.
TEST_F(TalkRecordingsListTest, KeptUntilReadsAsTheAbbreviatedDateOfTheLanguage)
{
    // Noon UTC keeps the date at 15 April in local zones from UTC-12 to just short of UTC+12, so
    // the expected texts can name the day outright.
    service.answer("GET /api/v1/talk/threads/t1/recordings", 200, R"({"transcribe":false,"items":[
        {"id":"r1","status":"completed","required":["me"],"consented":["me"],"maxSeconds":3600,"requestedBy":"me",
         "requestedAt":"2026-03-05T14:07:33.000Z","expiresAt":"2026-04-15T12:00:00.000Z","size":10}]})");
    const auto data = account();
    struct Case {
        const char* language;
        // The lambdas below capture nothing, so they convert to this plain function pointer and
        // build their string when called.
        QString (*date)();
    };
    const Case cases[] = {
        {"en", [] { return QStringLiteral("Apr 15, 2026"); }},
        {"ru", [] { return QStringLiteral("15 апр. 2026 г."); }},
        {"kk", [] { return QStringLiteral("2026 ж. 15 сәу."); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const LanguageScope language(QString::fromLatin1(c.language));
        TalkRecordingsList list(*data, QStringLiteral("t1"));
        list.show();
        runTask(list.model().load());
        settle();
        // A card waiting for deletion is still a child, so findChild could otherwise return the
        // audio row of an outdated card.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* audio = list.findChild<TalkAudioRow*>(QStringLiteral("talk.recording.audio"));
        ASSERT_TRUE(audio);
        // The whole subtitle is compared, with the date set into the translated sentence, so an
        // added time or a numeric date fails.
        EXPECT_EQ(audio->item().subtitle, L10n::Talk::Recording::expires(c.date()));
    }
}

// Until the first list arrives a progress indicator stands 60 points below
// the top; an empty list shows the waveform above its text, for a chat and
// for one call; a retry of an empty list keeps that page.
TEST_F(TalkRecordingsListTest, ALoadingListSpinsAndAnEmptyOneShowsTheWaveformAboveItsText)
{
    service.answer("GET /api/v1/talk/threads/t1/recordings", 200, R"({"transcribe":false,"items":[]})");
    const auto data = account();
    // Without a call id the list covers the chat, with one a single call. Both get the same empty
    // answer, so only the text differs.
    const struct {
        std::optional<QString> callId;
        QString text;
    } cases[] = {{std::nullopt, L10n::Talk::Library::empty()}, {QStringLiteral("c1"), L10n::Talk::Library::noRecording()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Set before the list exists, so its first request is already held and the loading state
        // lasts until the gate is resolved.
        service.gate = SharedOutcome<bool>();
        TalkRecordingsList list(*data, QStringLiteral("t1"), c.callId);
        // A real size lets the layout give the children positions, which the height checks below
        // rely on.
        list.resize(400, 500);
        list.show();
        settle();
        auto* spinner = list.findChild<QWidget*>(QStringLiteral("talk.recordings.loading"));
        ASSERT_TRUE(spinner);
        EXPECT_TRUE(spinner->isVisible());
        // The spinner's top left corner is mapped into the list's coordinates, so nested
        // containers between them don't distort the distance.
        EXPECT_GE(spinner->mapTo(&list, QPoint(0, 0)).y(), 60);
        EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("talk.recordings.empty")), nullptr);
        // Resolve comes before reset, since resetting first would drop the handle needed to
        // release the waiting request.
        service.gate->resolve(true);
        service.gate.reset();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* symbol = list.findChild<QLabel*>(QStringLiteral("talk.recordings.emptySymbol"));
        auto* text = list.findChild<QLabel*>(QStringLiteral("talk.recordings.empty"));
        ASSERT_TRUE(symbol && text);
        EXPECT_EQ(text->text(), c.text);
        // The y axis grows downwards, so the smaller value is the higher widget.
        EXPECT_LT(symbol->mapTo(&list, QPoint(0, 0)).y(), text->mapTo(&list, QPoint(0, 0)).y());
        EXPECT_EQ(list.findChild<QWidget*>(QStringLiteral("talk.recordings.loading")), nullptr);

        service.gate = SharedOutcome<bool>();
        // The load is left pending rather than run to its end, so the page can be examined while
        // its answer is held.
        list.model().load();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(list.findChild<QLabel*>(QStringLiteral("talk.recordings.empty"))) << "the empty list stays";
        // The held request is released before the list goes out of scope, so no round leaves a
        // load waiting into the next.
        service.gate->resolve(true);
        service.gate.reset();
        settle();
    }
}

}  // namespace talk_recordings_list_test
