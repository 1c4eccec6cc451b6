/*
 * Checks the call screen's pure rules first, then the recording card and the recordings list built
 * on them. The rule tests pass plain values in and compare the results, with no widgets. The card
 * and list tests follow one order: script the service's answers on CallHarness, act through a
 * click or a load, let pending work settle, then read widgets, page state or the count of
 * requests. Since the harness answers by method and path, an answer has to be scripted before the
 * action that asks for it.
 */
#include "DozudOru/calls/TalkCallScreenRules.h"
#include "DozudOru/calls/TalkRecordingControls.h"
#include "DozudOru/calls/TalkRecordingsModel.h"
#include "DozudOru/calls/TalkCallRules.h"
#include "DozudOru/tests/calls/CallHarness.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"
#include "testing/RunTask.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace talk_call_screen_test {

using namespace TalkCallScreenRules;
using Status = TalkCalls::Status;
using RecordingStatus = Components::Schemas::TalkRecording::StatusPayload;

// The rows fix the precedence: ringing, connecting, reconnecting and ended speak for themselves,
// and in a connected call a notice beats the time warning, which beats the waiting text. With two
// tiles and nothing to warn about there is no line at all.
TEST(TalkCallScreenRules, StatusLineInATable)
{
    const QDateTime now(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);
    struct Case {
        Status status;
        std::optional<QString> notice;
        // Seconds from now until the call's time limit; a negative number is a limit already past.
        std::optional<qint64> endsIn;
        int tiles;
        std::optional<QString> line;
    };
    // Minutes left are rounded up: 299 s gives 5, 61 s gives 2, 60 s gives 1. The warning starts
    // below 300 s, so exactly 300 falls through to the tile count, as does -5, which must not
    // produce a zero or negative minute.
    const QList<Case> cases{
        {Status::ringing(), std::nullopt, std::nullopt, 0, L10n::Talk::Call::ringing()},
        {Status::connecting(), std::nullopt, std::nullopt, 0, L10n::Talk::Call::connecting()},
        {Status::reconnecting(), std::nullopt, std::nullopt, 2, L10n::Talk::Call::reconnecting()},
        {Status::ended(QStringLiteral("why")), std::nullopt, std::nullopt, 2, QStringLiteral("why")},
        {Status::connected(), QStringLiteral("notice"), 100, 2, QStringLiteral("notice")},
        {Status::connected(), std::nullopt, 299, 2, L10n::Talk::Call::endsSoon(5)},
        {Status::connected(), std::nullopt, 61, 2, L10n::Talk::Call::endsSoon(2)},
        {Status::connected(), std::nullopt, 60, 1, L10n::Talk::Call::endsSoon(1)},
        {Status::connected(), std::nullopt, 300, 1, L10n::Talk::Call::waiting()},
        {Status::connected(), std::nullopt, -5, 1, L10n::Talk::Call::waiting()},
        {Status::connected(), std::nullopt, 300, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QDateTime> ends = c.endsIn ? std::optional<QDateTime>(now.addSecs(*c.endsIn)) : std::nullopt;
        // The status kind is printed on failure because several rows share the same code path and
        // would otherwise be hard to tell apart.
        EXPECT_EQ(statusLine(c.status, c.notice, ends, now, c.tiles), c.line) << int(c.status.kind());
    }
}

// The tile count picks the layout until somebody is enlarged: two tiles give oneToOne, but the
// same two with the flag set give focused.
TEST(TalkCallScreenRules, StageLayoutsAndTheGrid)
{
    EXPECT_EQ(layout(0, false), StageLayout::empty);
    EXPECT_EQ(layout(1, false), StageLayout::single);
    EXPECT_EQ(layout(2, false), StageLayout::oneToOne);
    EXPECT_EQ(layout(3, false), StageLayout::grid);
    EXPECT_EQ(layout(2, true), StageLayout::focused);
    // The third column appears at a width of exactly 700.
    EXPECT_EQ(gridColumns(699), 2);
    EXPECT_EQ(gridColumns(700), 3);
    // A part-filled row counts as a whole one: 5 tiles in 2 columns need 3 rows, and 7 in 3
    // columns need 3.
    EXPECT_EQ(gridRows(4, 2), 2);
    EXPECT_EQ(gridRows(5, 2), 3);
    EXPECT_EQ(gridRows(6, 3), 2);
    EXPECT_EQ(gridRows(7, 3), 3);
    // A height of 508 over two rows gives 250 each, which leaves 8 for the gap. A height of 200
    // over three rows could give no more than 66 each, yet 104 is expected, so tiles have a least
    // height and the grid may outgrow its space.
    EXPECT_EQ(gridTileHeight(200, 3), 104);
    EXPECT_EQ(gridTileHeight(508, 2), 250);

    // The user's own tile is never the enlarged one.
    const QList<TalkCalls::Tile> tiles{{QStringLiteral("me"), {}, {}, false, true}, {QStringLiteral("u2"), {}, {}, false, true}};
    EXPECT_EQ(focusedIndex(tiles, QStringLiteral("me")), std::nullopt);
    EXPECT_EQ(focusedIndex(tiles, QStringLiteral("u2")), 1);
    // An id with no tile gives no index, so a focus left on someone who has gone enlarges nobody.
    EXPECT_EQ(focusedIndex(tiles, QStringLiteral("gone")), std::nullopt);
}

TEST(TalkCallScreenRules, ButtonsByStatus)
{
    const TalkCalls::Current incoming{QStringLiteral("c1"), QStringLiteral("t1"), {}, {}, false, false};
    // A copy that differs in direction alone, so the differing results below can come from nothing
    // else.
    TalkCalls::Current outgoing = incoming;
    outgoing.outgoing = true;
    EXPECT_TRUE(showsIncomingButtons(Status::ringing(), incoming));
    EXPECT_FALSE(showsIncomingButtons(Status::ringing(), outgoing));
    EXPECT_FALSE(showsIncomingButtons(Status::connected(), incoming));
    // Media needs both a connected call and a false second argument; either one failing turns the
    // controls off.
    EXPECT_TRUE(mediaEnabled(Status::connected(), false));
    EXPECT_FALSE(mediaEnabled(Status::connected(), true));
    EXPECT_FALSE(mediaEnabled(Status::reconnecting(), false));
}

// ---- The recording card ---------------------------------------------------------

TEST(TalkRecordingControls, RequestConsentAndStop)
{
    // The harness is declared before the card and so outlives it, which matters because the card
    // works on h.calls.
    CallHarness h;
    h.connectIncoming();
    TalkRecordingControls card(h.calls);
    auto* request = card.findChild<QPushButton*>(QStringLiteral("talk.recording.request"));
    auto* accept = card.findChild<QPushButton*>(QStringLiteral("talk.recording.accept"));
    auto* stop = card.findChild<QPushButton*>(QStringLiteral("talk.recording.stop"));
    // isHidden reads the button's own flag. isVisible would be false for every child here, since
    // the card itself is not shown yet.
    EXPECT_FALSE(request->isHidden());
    EXPECT_TRUE(accept->isHidden());

    // Asking for a recording goes through the confirmation.
    h.answer(QStringLiteral("POST /api/v1/talk/calls/c1/recording"), 200, CallHarness::recording("awaiting", "\"me\""));
    h.answer(QStringLiteral("GET /api/v1/talk/calls/c1/recording"), 200,
             CallHarness::recordingState(CallHarness::recording("awaiting", "\"me\"")));
    // The click only opens the question; the request is sent by the confirmation's own accept
    // button below.
    request->click();
    ASSERT_NE(card.confirmation(), nullptr);
    EXPECT_TRUE(card.confirmation()->informativeText().contains(L10n::Talk::Recording::durationMinutes(60)));
    card.confirmation()->findChild<QPushButton*>(QStringLiteral("talk.recording.confirm.accept"))->click();
    h.settle();
    EXPECT_TRUE(h.bodies.last().contains(QStringLiteral("\"action\":\"request\"")));
    EXPECT_TRUE(request->isHidden());
    EXPECT_FALSE(stop->isHidden());
    EXPECT_TRUE(accept->isHidden());  // the user already agreed
    // The waiting caption takes the card's width rather than wrapping at a
    // narrow width of its own.
    card.setFixedWidth(480);
    card.show();
    // Applies the new width at once. Without it the label could still have the geometry from
    // before the card was resized.
    card.layout()->activate();
    auto* waiting = card.findChild<QLabel*>(QStringLiteral("talk.recording.waiting"));
    ASSERT_TRUE(waiting && !waiting->isHidden());
    EXPECT_EQ(waiting->width(), card.layout()->contentsRect().width());
    // Stop is the card's plain bordered capsule, as Request is, not a red one.
    ASSERT_TRUE(PaintedFill::of(stop) && PaintedFill::of(request));
    EXPECT_EQ(PaintedFill::of(stop)->current(), PaintedFill::of(request)->current());
    auto* symbol = card.findChild<QLabel*>(QStringLiteral("talk.recording.statusSymbol"));
    ASSERT_TRUE(symbol);
    EXPECT_FALSE(symbol->isHidden());
    // The expected symbol is drawn at the label's own pixel ratio; at another ratio the images
    // would differ in size on a dense screen and never be equal.
    EXPECT_EQ(symbol->pixmap().toImage(),
              TalkRecordingControls::statusSymbol(RecordingStatus::awaiting, symbol->devicePixelRatioF()).toImage());

    // A failed action shows the failure text; the next one clears it.
    h.answer(QStringLiteral("POST /api/v1/talk/calls/c1/recording"), 500, CallHarness::refusal("oops"));
    stop->click();
    h.settle();
    EXPECT_TRUE(card.failed());
    EXPECT_FALSE(card.findChild<QWidget*>(QStringLiteral("talk.recording.failed"))->isHidden());
    // Only the POST answer changes. The state request is still scripted as awaiting, so what
    // follows checks the failure flag and not a stopping card.
    h.answer(QStringLiteral("POST /api/v1/talk/calls/c1/recording"), 200, CallHarness::recording("stopping", "\"me\""));
    stop->click();
    h.settle();
    EXPECT_FALSE(card.failed());
}

// The status reads after a symbol: the filled record mark only while the
// recording runs, a waveform for every other status.
TEST(TalkRecordingControls, StatusSymbolMarksOnlyARunningRecording)
{
    // The references must use the size and colour that statusSymbol draws with, or no status would
    // match either image.
    const int size = TypeScale::size(TypeScale::Style::subheadline);
    const QImage record = SymbolTable::pixmap(u"record.circle.fill", size, Qt::white).toImage();
    const QImage waveform = SymbolTable::pixmap(u"waveform", size, Qt::white).toImage();
    // If both names drew the same picture, the comparisons below could not tell the two symbols
    // apart.
    ASSERT_NE(record, waveform);
    using S = RecordingStatus;
    for (const S status : {S::awaiting, S::starting, S::active, S::stopping, S::completed, S::failed, S::cancelled,
                           S::expired}) {
        const QImage shown = TalkRecordingControls::statusSymbol(status).toImage();
        // Equal sizes keep the status text from shifting when the symbol changes.
        EXPECT_EQ(shown.size(), record.size());
        EXPECT_EQ(shown == record, status == S::active) << int(status);
        EXPECT_EQ(shown == waveform, status != S::active) << int(status);
    }
}

// ---- The recordings list ---------------------------------------------------------

TEST(TalkRecordingsModel, PollsWhileAnAnalysisRuns)
{
    CallHarness h;
    const QString list = QStringLiteral("GET /api/v1/talk/threads/t1/recordings");
    auto withAnalysis = [](const char* state) {
        QByteArray recording = CallHarness::recording("completed", "\"me\"");
        // Drops the recording's closing brace so that an analysis member can be appended inside
        // the same object. The tail then closes transcript, analysis, recording, the list and the
        // root, in that order.
        recording.chop(1);
        return R"({"transcribe":true,"items":[)" + recording + R"(,"analysis":{"transcript":{"state":")" + state +
               R"("}}}]})";
    };
    // The answers are used in turn: the first fails the first load, the second serves the repeated
    // load, and the last two serve the polls.
    h.queue(list, 500, CallHarness::refusal("oops"));
    h.queue(list, 200, withAnalysis("queued"));
    h.queue(list, 200, withAnalysis("running"));
    h.queue(list, 200, withAnalysis("done"));
    TalkRecordingsModel model([&h] { return h.client(); }, h.clock, QStringLiteral("t1"), std::nullopt);
    runTask(model.load());
    EXPECT_EQ(model.page(), TalkRecordingsModel::Page::failed);
    // A failed page is not final; loading the same model again recovers it.
    runTask(model.load());
    EXPECT_EQ(model.page(), TalkRecordingsModel::Page::listed);
    // No billing token for transcription: the personal source is offered.
    EXPECT_TRUE(model.showsPersonalControl());
    h.poll();
    // The clock moves in steps with a settle after each, so that one answer is handled before the
    // next wait is due.
    h.clock.advance(std::chrono::seconds(5));
    h.settle();
    h.clock.advance(std::chrono::seconds(5));
    h.settle();
    // Two loads and two polls make four. The fourth answer says done, so the further five seconds
    // below must add no request.
    EXPECT_EQ(h.requests.count(list), 4);
    h.clock.advance(std::chrono::seconds(5));
    h.settle();
    EXPECT_EQ(h.requests.count(list), 4);

    TalkRecordingsModel one([&h] { return h.client(); }, h.clock, QStringLiteral("t1"), QStringLiteral("c1"));
    // Replaces what was scripted for the list, so this second model sees no items and a service
    // without transcription.
    h.answer(list, 200, R"({"transcribe":false,"items":[]})");
    runTask(one.load());
    EXPECT_EQ(one.page(), TalkRecordingsModel::Page::empty);
    EXPECT_FALSE(one.showsPersonalControl());
}

}  // namespace talk_call_screen_test
