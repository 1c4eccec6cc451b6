/*
 * Takes voice captures from dictated or typed text through the queue, the parse, the review and
 * the save, partly on a bare VoiceInboxWorker and partly through the widgets of VoiceButton.
 * Entries live in AppData's queue; a VoiceReview is a working copy that finds its entry again by
 * entryId. The worker reports back by signals, which some tests emit themselves to reach the
 * button without a parse. Tests that record swap in an in-memory recorder and recogniser through
 * VoicePlatform::setShared and put the shared state back at the end. Closed sheets may live until
 * deferred deletion, so lookups skip hidden ones.
 */
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/aisettings/AiKeysView.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/assistant/cards/ModerationConsentCard.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/voice/VoiceButton.h"
#include "DozudOru/voice/VoiceAssistantSheet.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "l10n/generated/Tabs.h"
#include "testing/WaitFor.h"
#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "DozudOru/voice/VoiceDraftsSheet.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "DozudOru/voice/VoiceInboxInline.h"
#include "DozudOru/voice/VoiceInboxWorker.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "ZazorKit/tests/ScriptedLocalModel.h"

#include "api/ai/VoiceAssistantReply.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Voice.h"
#include "testing/InMemoryAudioRecorder.h"
#include "testing/InMemorySpeechRecognizer.h"
#include "store/LocalStore.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtGui/QMouseEvent>

namespace voice_inbox_worker_test {

using app_data_fixture::AppDataTest;
using State = VoiceInboxEntry::State;
using Draft = VoiceInboxEntry::Draft;

// Parses by rules, one task per line, and records what it was given; a
// gate, when set, holds every parse until it opens.
struct Rules {
    // Texts in the order in which they reached the cloud call, including one still held at the
    // gate.
    QStringList parsed;
    // Parses that have started and not yet passed the gate; most keeps the highest value reached,
    // so 1 at the end means that no two overlapped.
    int running = 0;
    int most = 0;
    // Who parsed on the service's side, and whether the text is an edit.
    QString by = QStringLiteral("model");
    bool edit = false;
    // Set it before the capture is queued, because enqueue starts a parse at once. To let go,
    // resolve it first and reset it afterwards.
    std::optional<SharedOutcome<bool>> gate;

    // Steers parses to the scripted cloud: the network is up, the remote way is chosen and no
    // local model is ready. The device and the rules give no drafts, so drafts in a result come
    // from the cloud lambda. Several callbacks keep a pointer to this object, which therefore has
    // to outlive the worker; in return a test can change by, edit and gate after the worker is
    // built.
    VoiceProcessing::Services services()
    {
        VoiceProcessing::Services made;
        made.hasNetwork = [] { return true; };
        made.remoteChosen = [] { return true; };
        made.modelReady = [](bool) { return false; };
        made.offlinePolicy = [] { return AiRoute::OfflinePolicy::device; };
        // The text is taken by value because the coroutine may be suspended at the gate. The
        // captured pointer lives in the closure and not in the coroutine frame, so the stored
        // function must stay alive until the parse ends.
        made.cloud = [this](QString text, std::optional<QString>, std::optional<QString>)
            -> QCoro::Task<VoiceAssistantReply> {
            // Recorded before the wait, so that a test can see a parse which has started and is
            // being held.
            parsed.append(text);
            most = std::max(most, ++running);
            if (gate) {
                // A copy of its own lets the test reset the optional while this parse still waits
                // on the shared outcome.
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            --running;
            QJsonArray drafts;
            // One draft per line: "bread\nmilk\neggs" gives three, each with the line as both
            // title and source.
            for (const QString& line : text.split(u'\n'))
                drafts.append(QJsonObject{{"title", line}, {"source", line}});
            co_return VoiceAssistantReply::fromJson(
                QJsonObject{{"by", by}, {"drafts", drafts}, {"model", "m"}, {"fellBack", false},
                            {"limited", false}});
        };
        made.device = [](QString, bool) -> QCoro::Task<std::optional<QList<Draft>>> { co_return std::nullopt; };
        made.rules = [](QString) { return QList<Draft>(); };
        // One flag answers both questions, so a text counted as an edit is counted as complex too.
        made.isComplex = [this](QString) { return edit; };
        made.isEdit = [this](QString) { return edit; };
        return made;
    }
};

// A fresh capture that is not parsed and names no island. Each call makes an entry with an id of
// its own, even for the same text.
VoiceInboxEntry capture(const QString& text)
{
    return VoiceInboxEntry(text, std::nullopt, std::nullopt, false, QDateTime::currentDateTimeUtc());
}

TEST_F(AppDataTest, CapturesAreParsedOneAtATimeInQueueOrder)
{
    const auto data = account();
    Rules rules;
    // Closed before anything is queued, so the first parse stops inside the cloud call and the
    // second capture has to wait behind it.
    rules.gate.emplace();
    int reviews = 0;
    VoiceInboxWorker worker(*data, rules.services(), [] { return true; }, [] { return false; });
    QObject::connect(&worker, &VoiceInboxWorker::readyForReview, [&](QUuid) { ++reviews; });

    // Text that is only white space is dropped before it reaches the queue, so it is neither
    // parsed nor offered for review.
    worker.enqueue(capture(QStringLiteral(" \n ")));
    EXPECT_TRUE(data->voiceInbox().isEmpty());
    worker.enqueue(capture(QStringLiteral("first")));
    // listText turns a comma-separated list into one item per line and trims the spaces:
    // "bread,milk, eggs" becomes "bread\nmilk\neggs", which Rules then reads as three drafts.
    worker.enqueue(capture(VoiceInboxWorker::listText(QStringLiteral("bread,milk, eggs"))));
    // Checked without running the event loop: enqueue has already started the first parse, and the
    // second capture is only queued.
    EXPECT_EQ(rules.parsed, QStringList{"first"});
    rules.gate->resolve(true);
    // The held parse has its own copy of the gate. The next one finds either an open gate or none,
    // whichever moment it starts at.
    rules.gate.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(rules.parsed, (QStringList{"first", "bread\nmilk\neggs"}));
    // The second parse began only after the first had passed its gate; had they overlapped, this
    // would be 2.
    EXPECT_EQ(rules.most, 1);
    ASSERT_EQ(data->voiceInbox().size(), 2);
    EXPECT_EQ(data->voiceReady().size(), 2);
    EXPECT_EQ(data->voiceInbox().at(1).drafts().size(), 3);
    EXPECT_EQ(data->voiceInbox().at(1).mode(), QStringLiteral("remote"));
    EXPECT_EQ(data->voiceInbox().at(1).byModel(), QStringLiteral("m"));
    // One signal for each capture that became ready; the blank one gave none.
    EXPECT_EQ(reviews, 2);
    EXPECT_FALSE(worker.processing());

    // Parsing again reads a ready capture once more; it stays ready.
    runTask(worker.reparse(VoiceReview::of(data->voiceInbox().at(0), QStringLiteral("s1"), QStringLiteral("Home"))));
    EXPECT_EQ(data->voiceInbox().at(0).state(), State::ready);
    // The third parse is the repeated one, so the drafts were read anew and not taken from the
    // entry.
    EXPECT_EQ(rules.parsed.size(), 3);
    worker.remove(data->voiceInbox().at(0).id());
    EXPECT_EQ(data->voiceInbox().size(), 1);
}

// Takes Latin-1 text only, which is enough for the ids and names used here.
Space island(const char* id, const char* name, const char* kind)
{
    Space made;
    made.id = QString::fromLatin1(id);
    made.name = QString::fromLatin1(name);
    made.kind = QString::fromLatin1(kind);
    return made;
}

// Makes a draft with details, as a parse that understood a place and steps would give. A placeId
// puts it on that island, known or not; steps = 3 gives "step 0" to "step 2", and 0 leaves the
// steps absent instead of an empty list.
Draft detailed(const char* title, std::optional<QString> placeId, int steps = 0)
{
    Components::Schemas::AiDraft details;
    details.title = QString::fromLatin1(title);
    if (placeId)
        details.place = Components::Schemas::AiDraft::PlacePayload{QStringLiteral("there"), placeId, std::nullopt};
    if (steps > 0) {
        QStringList list;
        for (int n = 0; n < steps; ++n)
            list.append(QStringLiteral("step %1").arg(n));
        details.steps = list;
    }
    return {details.title, std::nullopt, std::nullopt, QStringLiteral("heard"), details};
}

TEST_F(AppDataTest, ReviewedDraftsAreSavedAsVoiceTasksOnTheirIslands)
{
    // The limit of 2 steps is given both as the account's stored value and as the service's
    // answer, so the test does not depend on whether the request has been answered before the
    // save.
    defaults->setValue(QStringLiteral("item-limits.acc1"), QByteArray(R"({"maxSteps":2,"maxStepTitleLength":100})"));
    service.answer("GET /api/v1/items/config", 200, R"({"maxSteps":2,"maxStepTitleLength":100})");
    const auto data = account();
    // Only s1 and s2 are stored, so the id "gone" used below names no known island.
    data->store().saveSpaces({island("s1", "Home", "personal"), island("s2", "Work", "shared")});
    Rules rules;
    VoiceInboxWorker worker(*data, rules.services(), [] { return true; }, [] { return false; });
    QList<VoiceProcessing::Notice> notices;
    QObject::connect(&worker, &VoiceInboxWorker::notice,
                     [&](const VoiceProcessing::Notice& shown, std::optional<QUuid>) { notices.append(shown); });

    VoiceInboxEntry ready = capture(QStringLiteral("three things"));
    ready.setState(State::ready);
    // Each draft takes another way to its island: no place uses the one passed to save, s2 is
    // found in the store, and "gone" has to fall back. The third also has 3 steps where 2 are
    // allowed.
    ready.setDrafts({detailed("Buy bread", std::nullopt), detailed("Send the report", QStringLiteral("s2")),
                     detailed("Fix the shelf", QStringLiteral("gone"), 3)});
    data->setVoiceInbox({ready});
    const VoiceReview review = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));

    // One draft over the step limit stores nothing at all.
    EXPECT_TRUE(worker.save(review, review.drafts, QStringLiteral("s1")).isEmpty());
    // The refusal is told through AppData's own notice, and the worker's notice signal stays
    // silent.
    EXPECT_EQ(data->notice(), QStringLiteral("An item can have up to 2 steps."));
    // The first two drafts would have been fine alone, yet they are held back too: the limit is
    // checked for all chosen drafts before anything is written.
    EXPECT_TRUE(outbox(*data).isEmpty());
    EXPECT_EQ(data->voiceInbox().at(0).drafts().size(), 3);
    EXPECT_TRUE(notices.isEmpty());

    // The same review can be used again because the refused save changed nothing. The returned ids
    // are those of the review's drafts, not of the tasks made from them.
    const QSet<QUuid> saved = worker.save(review, review.drafts.first(2), QStringLiteral("s1"));
    EXPECT_EQ(saved, (QSet<QUuid>{review.drafts.at(0).id, review.drafts.at(1).id}));
    const QList<QJsonObject> queued = outbox(*data);
    ASSERT_EQ(queued.size(), 2);
    for (const QJsonObject& mutation : queued)
        EXPECT_EQ(mutation.value("fields").toObject().value("source").toString(), QStringLiteral("voice"));
    EXPECT_EQ(queued.at(0).value("fields").toObject().value("spaceId").toString(), QStringLiteral("s1"));
    EXPECT_EQ(queued.at(1).value("fields").toObject().value("spaceId").toString(), QStringLiteral("s2"))
        << "a draft that names a stored island goes there";
    ASSERT_EQ(data->voiceInbox().size(), 1);
    // Saving takes only the saved drafts out of the entry. The entry stays in the queue while one
    // is left.
    EXPECT_EQ(data->voiceInbox().at(0).drafts(), QList<Draft>{ready.drafts().at(2)});
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).text, L10n::Voice::addedMany({2, QStringLiteral("Home, Work")}));
    // Unlike the set returned by save, these rows carry the ids of the stored tasks, which is why
    // the store can be asked for them below.
    const QList<VoiceProcessing::Notice::Saved>& rows = notices.at(0).saved;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).title, QStringLiteral("Buy bread"));
    EXPECT_EQ(rows.at(0).space, QStringLiteral("Home"));
    EXPECT_EQ(rows.at(1).title, QStringLiteral("Send the report"));
    EXPECT_EQ(rows.at(1).space, QStringLiteral("Work"));
    EXPECT_EQ(data->store().item(rows.at(1).id)->title, QStringLiteral("Send the report"));

    // The last draft, with its steps cut to the limit, empties the entry.
    VoiceReview last = VoiceReview::of(data->voiceInbox().at(0), QStringLiteral("s1"), QStringLiteral("Home"));
    // One step is within the limit of 2, so the draft that blocked the first save now goes
    // through.
    last.drafts[0].details->steps = QStringList{QStringLiteral("one")};
    EXPECT_EQ(worker.save(last, last.drafts, QStringLiteral("s1")).size(), 1);
    EXPECT_TRUE(data->voiceInbox().isEmpty());
    EXPECT_EQ(outbox(*data).last().value("fields").toObject().value("spaceId").toString(), QStringLiteral("s1"))
        << "an island that is not stored falls back to the review's";
}

// A voice request records as its dictation sheet opens, whether or not it
// waits for a microphone another program may still hold (the voice
// address, "I'd rather type").
TEST_F(AppDataTest, AVoiceRequestRecordsAsItsSheetOpensWhateverItWaitsFor)
{
    // Counts the recorders asked for. One per request shows that the sheet neither skips recording
    // nor starts it twice.
    int recorders = 0;
    auto recognizer = std::make_shared<InMemorySpeechRecognizer>();
    // The recogniser is given the very locale the app asks for, so the test does not depend on the
    // language of the machine.
    recognizer->locales = {VoicePermission::speechLocale()};
    VoicePlatform::setShared({[&recorders]() -> std::unique_ptr<AudioRecorder> {
                                  ++recorders;
                                  return std::make_unique<InMemoryAudioRecorder>();
                              },
                              [] { return VoicePlatform::Microphone::granted; },
                              recognizer});
    // The platform is shared by the whole process, and its recorder factory refers to a local of
    // this test. Declared after that local, the guard takes the factory away before the local is
    // gone.
    const auto restore = qScopeGuard([] { VoicePlatform::setShared({}); });
    const auto data = account();
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "waits" : "records");
        QWidget window;
        window.resize(600, 500);
        // Declared after its parent window, so it is destroyed first and leaves the window's
        // children. In the other order the window would delete an object on the stack.
        VoiceButton button(*data, true, false, &window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, eventWaitMs));
        // As the voice address asks: through the window's router.
        data->router().requestVoice(waits, false);
        // One pass over the events and no timed wait: a request that put recording off until the
        // microphone was free would fail the phase check below.
        QCoreApplication::processEvents();
        auto* sheet = window.findChild<VoiceCaptureSheet*>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->model()->phase(), VoiceCaptureModel::Phase::recording);
        EXPECT_EQ(recorders, 1);
        // Back to zero, so that the second round counts its own recorder alone.
        recorders = 0;
    }
}

// Continue hands the sheet's text to the voice button, which queues it as
// the sheet goes: a take dictated or words typed after "Type it instead",
// from the record button or from a screen's request (Today's field).
TEST_F(AppDataTest, ContinueQueuesTheTextOfTheSheet)
{
    // Only a view: the recorder belongs to whoever received the unique_ptr. The factory fills it
    // in again each time a sheet asks for a recorder.
    InMemoryAudioRecorder* microphone = nullptr;
    auto recognizer = std::make_shared<InMemorySpeechRecognizer>();
    recognizer->locales = {VoicePermission::speechLocale()};
    VoicePlatform::setShared({[&microphone]() -> std::unique_ptr<AudioRecorder> {
                                  auto made = std::make_unique<InMemoryAudioRecorder>();
                                  microphone = made.get();
                                  return made;
                              },
                              [] { return VoicePlatform::Microphone::granted; },
                              recognizer});
    const auto restore = qScopeGuard([] { VoicePlatform::setShared({}); });
    const auto data = account();
    // Crosses the two ways of giving text with the two ways of opening the sheet, since both must
    // end in the same queue.
    const struct {
        const char* name;
        bool typed;
        bool fromRecordButton;
    } cases[] = {
        {"dictated, record button", false, true},
        {"dictated, a screen's request", false, false},
        {"typed, record button", true, true},
        {"typed, a screen's request", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What the recogniser hears (each answer takes the text with it).
        recognizer->text = QStringLiteral("buy milk");
        // Emptied before the watch is connected, so neither this change nor the capture of the
        // round before is recorded.
        data->setVoiceInbox({});
        QStringList queued;
        // Watches the changes instead of reading the queue at the end, so the text is caught even
        // if the entry moves on. Later changes to the same entry show its transcript again, hence
        // the check for one already noted.
        const QMetaObject::Connection watch = QObject::connect(data.get(), &AppData::voiceInboxChanged, [&] {
            for (const VoiceInboxEntry& entry : data->voiceInbox()) {
                if (!queued.contains(entry.transcript()))
                    queued.append(entry.transcript());
            }
        });
        QWidget window;
        window.resize(600, 500);
        VoiceButton button(*data, true, false, &window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, eventWaitMs));
        if (c.fromRecordButton)
            QTest::mouseClick(button.findChild<QToolButton*>(QStringLiteral("voice.record")), Qt::LeftButton);
        else
            data->router().requestVoice(false, false);
        QCoreApplication::processEvents();
        // A guarded pointer, because Continue may delete the sheet while the events are processed.
        // It then turns null, and the check below accepts a sheet that is gone as well as one that
        // is hidden.
        QPointer<VoiceCaptureSheet> sheet = window.findChild<VoiceCaptureSheet*>();
        ASSERT_TRUE(sheet);
        ASSERT_EQ(sheet->model()->phase(), VoiceCaptureModel::Phase::recording);
        ASSERT_TRUE(microphone);
        // The typed case feeds no audio, so its text can only come from the editor. The dictated
        // case feeds some before finishing, and the recogniser answers with the text set above.
        if (c.typed) {
            QTest::mouseClick(sheet->pauseButton(), Qt::LeftButton);
            sheet->editor()->setPlainText(QStringLiteral("call mum"));
        } else {
            microphone->feed(QByteArray(16000, '\x10'));
            QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
        }
        // Disabled buttons ignore clicks, so without this check a refused text would show up only
        // as an empty queue.
        ASSERT_TRUE(sheet->useButton()->isEnabled());
        QTest::mouseClick(sheet->useButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The account outlives this round but the captured list does not, so the watch has to go
        // before the scope ends.
        QObject::disconnect(watch);
        EXPECT_FALSE(sheet && sheet->isVisible());
        EXPECT_EQ(queued, QStringList{c.typed ? QStringLiteral("call mum") : QStringLiteral("buy milk")});
    }
}

// Presses on a button as a mouse would, at global points relative to where
// it was pressed.
struct Pointer {
    // Not owned; the button must outlive the pointer.
    QAbstractButton* button;
    QPointF origin;

    // The local point starts at the button's centre and the global one at origin, and both shift
    // by the same offset: with origin (300, 300), an offset of (5, 0) gives the global point (305,
    // 300). A move names no button as its cause and lists the pressed ones in held, and a release
    // lists none, as Qt expects. sendEvent delivers at once, so the event can live on the stack.
    void send(QEvent::Type type, QPointF offset, Qt::MouseButtons held) const
    {
        const QPointF local = QPointF(button->rect().center()) + offset;
        QMouseEvent event(type, local, origin + offset, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
    void press() const { send(QEvent::MouseButtonPress, {}, Qt::LeftButton); }
    void move(double dx, double dy) const { send(QEvent::MouseMove, {dx, dy}, Qt::LeftButton); }
    // With no arguments the button is let go where it was pressed, which is what a click does.
    void release(double dx = 0, double dy = 0) const { send(QEvent::MouseButtonRelease, {dx, dy}, Qt::NoButton); }
};

// The voice button shows its own inbox chip beside the one a screen shows
// in its rows: the button's chip does not give way, and goes only with the
// queue.
TEST_F(AppDataTest, TheButtonsChipShowsBesideTheScreensOwn)
{
    const auto data = account();
    QWidget window;
    window.resize(600, 500);
    auto* page = new QWidget(&window);
    page->resize(600, 400);
    // A child of the page, so hiding the page later hides this row and its chip but leaves the
    // button's own alone.
    auto* row = new VoiceInboxInline(*data, page);
    VoiceButton button(*data, false, true, &window);
    window.show();
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
    ready.setState(State::ready);
    ready.setDrafts({detailed("Buy bread", std::nullopt)});
    data->setVoiceInbox({ready});
    VoiceInboxChip* floating = button.inboxChip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->isVisible(); }, eventWaitMs));
    // The row is visible by now. The extra time would let a button's chip that gives way to it
    // disappear before it is checked.
    QTest::qWait(20);
    EXPECT_TRUE(floating->isVisible()) << "both chips, filled from the same counts";
    EXPECT_EQ(floating->shows(), row->chip()->shows());

    // The screen's own chip goes out of sight while the queue is unchanged, so the button's chip
    // must not react.
    page->hide();
    QTest::qWait(20);
    EXPECT_TRUE(floating->isVisible());
    data->setVoiceInbox({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !floating->isVisible(); }, eventWaitMs)) << "an empty queue shows none";
}

// The record button has no hold of its own: held down however long, let go
// it opens the dictation sheet as a click does, and nothing is queued past
// the sheet.
TEST_F(AppDataTest, AHeldRecordButtonOpensTheSheetAsAClickDoes)
{
    auto recognizer = std::make_shared<InMemorySpeechRecognizer>();
    recognizer->locales = {VoicePermission::speechLocale()};
    // Set so that a hold that did record would have words to queue; the empty queue at the end
    // then says something.
    recognizer->text = QStringLiteral("buy milk");
    VoicePlatform::setShared({[]() -> std::unique_ptr<AudioRecorder> { return std::make_unique<InMemoryAudioRecorder>(); },
                              [] { return VoicePlatform::Microphone::granted; }, recognizer});
    const auto restore = qScopeGuard([] { VoicePlatform::setShared({}); });
    const auto data = account();
    QWidget window;
    window.resize(600, 500);
    VoiceButton button(*data, true, false, &window);
    window.show();
    auto* record = window.findChild<QToolButton*>(QStringLiteral("voice.record"));
    ASSERT_NE(record, nullptr);
    const Pointer pointer{record, QPointF(300, 300)};
    pointer.press();
    // Held without moving, long enough for a hold action with a shorter delay to show itself.
    QTest::qWait(400);
    EXPECT_EQ(window.findChild<VoiceCaptureSheet*>(), nullptr) << "a press records nothing by itself";
    pointer.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<VoiceCaptureSheet*>() != nullptr; }, eventWaitMs));
    EXPECT_EQ(window.findChild<VoiceCaptureSheet*>()->model()->phase(), VoiceCaptureModel::Phase::recording);
    EXPECT_TRUE(data->voiceInbox().isEmpty());
}

TEST_F(AppDataTest, TheNoticeOfASaveOpensEachSavedTask)
{
    const auto data = account();
    data->store().saveSpaces({island("s1", "Home", "personal")});
    // It has no parent and is never shown: the notice and its rows exist all the same, and the
    // clicks are sent straight to them.
    VoiceButton button(*data, false, true);
    VoiceInboxEntry ready = capture(QStringLiteral("two things"));
    ready.setState(State::ready);
    ready.setDrafts({detailed("Buy bread", std::nullopt), detailed("Call mum", std::nullopt)});
    data->setVoiceInbox({ready});
    const VoiceReview review = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));
    // Saved through the button's own worker, because its notice signal is what fills the notice
    // checked below.
    ASSERT_EQ(button.worker()->save(review, review.drafts, QStringLiteral("s1")).size(), 2);

    ASSERT_TRUE(button.notice());
    const QList<QPushButton*> rows = button.findChildren<QPushButton*>(QStringLiteral("voice.openItem"));
    ASSERT_EQ(rows.size(), 2);
    // The rows follow the order of the drafts, so index 1 is the second one saved.
    EXPECT_EQ(rows.at(1)->accessibleName(), L10n::Voice::openItem(QStringLiteral("Call mum")));
    EXPECT_EQ(button.findChild<QLabel*>(QStringLiteral("voice.savedInSpace"))->text(),
              L10n::Voice::savedInSpace(QStringLiteral("Home")));

    // The id is looked up by title because save returns the ids of drafts, while the route needs
    // that of the task.
    QString opened;
    for (const Item& item : data->store().items(LocalStore::Filter::all())) {
        if (item.title == QLatin1String("Call mum"))
            opened = item.id;
    }
    ASSERT_FALSE(opened.isEmpty());
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    // Opening a task also puts the notice away.
    EXPECT_FALSE(button.notice());
    const QList<Route> path = data->router().currentPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.last(), Route::item(opened));
}

// A click on the "ready for review" notification opens the review of the
// first ready capture in the active window, once; the flag is taken.
TEST_F(AppDataTest, TheClickedReadyNotificationOpensTheReview)
{
    // One object for the whole process. The guard clears the flag so that a failed assertion here
    // cannot leave a pending click to a later test.
    PushCenter& push = PushCenter::shared();
    const auto clear = qScopeGuard([&push] { push.setPendingVoiceInbox(false); });
    const auto data = account();
    data->store().saveSpaces({island("s1", "Home", "personal")});
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
    ready.setState(State::ready);
    ready.setDrafts({detailed("Buy bread", std::nullopt)});
    data->setVoiceInbox({ready});
    QWidget window;
    window.resize(600, 500);
    VoiceButton button(*data, false, true, &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, eventWaitMs));
    // Gives the button the chance to open a review by itself. A ready capture in an active window
    // must not be enough without the click.
    QCoreApplication::processEvents();
    const auto review = [&window] { return window.findChild<VoiceDraftsSheet*>(); };
    ASSERT_EQ(review(), nullptr) << "nothing opens before the click";

    // Only the second argument is set, the one that marks the voice inbox as asked for.
    push.receive(std::nullopt, true, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return review() != nullptr; }));
    ASSERT_EQ(review()->rows().size(), 1);
    EXPECT_EQ(review()->rows().first().draft.title, QStringLiteral("Buy bread"));
    // Left set, the flag would open the review again for the same click.
    EXPECT_FALSE(push.pendingVoiceInbox());
}

// "Configure models" on a notice that offers it opens the AI settings over
// the window, which hold back the next review until Done; a guest's
// dictation sheet offers no models sheet.
TEST_F(AppDataTest, ANoticeOpensTheModelsAndAGuestHasNoModelsSheet)
{
    const auto data = account();
    VoiceButton button(*data, false, true);
    auto* models = button.findChild<QPushButton*>(QStringLiteral("voice.configureModels"));
    ASSERT_TRUE(models);
    // The signal is emitted directly, in place of a parse. The first flag after the text decides
    // whether the models are offered, and it is the only difference between the two notices.
    Q_EMIT button.worker()->notice({QStringLiteral("Parsed by rules"), false, false, false}, std::nullopt);
    // isVisibleTo asks whether the child would show if the button did. isVisible would be false
    // either way, as the button is never shown.
    EXPECT_FALSE(models->isVisibleTo(&button));
    Q_EMIT button.worker()->notice({QStringLiteral("Parsed by rules"), true, false, false}, std::nullopt);
    EXPECT_TRUE(models->isVisibleTo(&button));
    QTest::mouseClick(models, Qt::LeftButton);
    // The second click must not stack another settings sheet: a single Done is enough to end
    // showsModels below.
    QTest::mouseClick(models, Qt::LeftButton);
    ASSERT_TRUE(button.showsModels());
    QWidget* done = nullptr;
    // The settings stand in a window of their own, so Done is searched for through the top-level
    // windows. Hidden ones are passed over because a closed sheet may still exist.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = window->findChild<QPushButton*>(QStringLiteral("aiSettings.done")); found && window->isVisible())
            done = found;
    }
    ASSERT_TRUE(done);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(button.showsModels());

    // modelsSheet gives a function that builds the sheet, and the widget it returns is owned by
    // the caller here. For a guest the function itself is empty, so it has to be tested before it
    // is called.
    std::unique_ptr<QWidget> sheet(VoiceCaptureSetup::modelsSheet(*data)([] {}));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->findChild<AiKeysView*>());
    EXPECT_FALSE(VoiceCaptureSetup::modelsSheet(*guest()));
}

// A failed request's notice, with "Configure models" and "Parse again",
// stays until the user acts; the others go after their time. "Parse again"
// sends exactly the capture it names back to parsing, or, that capture gone,
// a copy of the last one handed to processing.
TEST_F(AppDataTest, AFailedRequestsNoticeStaysUntilParsedAgain)
{
    const auto data = account();
    VoiceButton button(*data, false, true);
    // The running timer is the sign that a notice will go by itself; a stopped one means that it
    // waits.
    auto* hide = button.findChild<QTimer*>(QStringLiteral("voice.notice.hide"));
    ASSERT_TRUE(hide);
    // The flags left out are false, so this notice offers nothing to act on.
    Q_EMIT button.worker()->notice({QStringLiteral("Saved")}, std::nullopt);
    EXPECT_TRUE(hide->isActive()) << "a plain notice goes by itself";

    VoiceInboxEntry kept = capture(QStringLiteral("move the dentist to friday"));
    kept.setState(State::failed);
    data->setVoiceInbox({kept});
    // Its text and flags have to match what the worker itself gives for this edit, because the
    // notice it raises after the retry is compared with this one.
    const VoiceProcessing::Notice failed{L10n::Voice::complexLocalWarning(), true, true, false};
    Q_EMIT button.worker()->notice(failed, kept.id());
    EXPECT_FALSE(hide->isActive()) << "it waits for the user";
    ASSERT_EQ(button.notice(), failed);
    auto* again = button.findChild<QPushButton*>(QStringLiteral("voice.parseAgain"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisibleTo(&button));
    EXPECT_TRUE(button.findChild<QPushButton*>(QStringLiteral("voice.configureModels"))->isVisibleTo(&button));

    QTest::mouseClick(again, Qt::LeftButton);
    // Nothing has been handed to processing before, so a value here can only come from the click.
    ASSERT_TRUE(waitFor([&] { return button.worker()->lastEntry().has_value(); }));
    EXPECT_EQ(button.worker()->lastEntry()->id(), kept.id()) << "the capture named by the notice";
    ASSERT_TRUE(waitFor([&] { return !button.worker()->processing(); }));
    // Parsed by rules again, the edit fails again and its notice waits again.
    ASSERT_EQ(data->voiceInbox().size(), 1);
    EXPECT_EQ(data->voiceInbox().first().state(), State::failed);
    EXPECT_EQ(button.notice(), failed);
    EXPECT_FALSE(hide->isActive());

    // The notice still names the id of the capture, but the queue no longer holds it.
    data->setVoiceInbox({});
    Q_EMIT button.worker()->notice(failed, kept.id());
    ASSERT_TRUE(again->isVisibleTo(&button));
    QTest::mouseClick(again, Qt::LeftButton);
    // The copy gets a new id, and that is how it is told from the capture handed over before.
    ASSERT_TRUE(waitFor([&] { return button.worker()->lastEntry()->id() != kept.id(); }));
    EXPECT_EQ(button.worker()->lastEntry()->transcript(), kept.transcript()) << "a copy of the last capture";
}

// Drafts parsed with an explanation offer the models under it, once, a
// guest's too; Done closes them and leaves the review open.
TEST_F(AppDataTest, AnExplainedReviewOffersTheModels)
{
    const auto data = account();
    const auto visitor = guest(QStringLiteral("guest2"));
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
    ready.setState(State::ready);
    ready.setDrafts({detailed("Buy bread", std::nullopt)});
    // The two reviews differ in their explanation alone, so the button depends on that and not on
    // the drafts.
    const VoiceReview plain = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));
    VoiceReview explained = plain;
    explained.explanation = L10n::Voice::basicParse();
    // The capture sheet offers a guest no models; the review of its
    // capture does, under every explanation.
    EXPECT_FALSE(VoiceCaptureSetup::modelsSheet(*visitor));
    // The rows hold references to the reviews above, which therefore have to outlive the table.
    const struct {
        const char* name;
        const VoiceReview& review;
        VoiceCaptureSetup::ModelsSheet models;
        // The second row passes a models sheet and still expects no button: being able to open the
        // sheet is not enough without an explanation.
        bool offered;
    } cases[] = {{"explained", explained, VoiceCaptureSetup::keysSheet(*data, nullptr, QStringLiteral("drafts")), true},
                 {"not explained", plain, VoiceCaptureSetup::keysSheet(*data), false},
                 {"a guest's, explained", explained,
                  VoiceCaptureSetup::keysSheet(*visitor, nullptr, QStringLiteral("drafts")), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceDraftsSheet::Actions actions;
        actions.modelsSheet = c.models;
        VoiceDraftsSheet sheet(c.review, {}, actions);
        sheet.show();
        auto* models = sheet.findChild<QPushButton*>(QStringLiteral("voice.drafts.configureModels"));
        ASSERT_EQ(models != nullptr, c.offered);
        if (!models)
            continue;
        EXPECT_EQ(models->text(), QStringLiteral("Configure models"));
        QTest::mouseClick(models, Qt::LeftButton);
        QTest::mouseClick(models, Qt::LeftButton);
        ASSERT_TRUE(sheet.showsModels());
        // Exactly one visible Done means one models sheet. The list skips a button it already has,
        // since the same one can be reached from two windows.
        QList<QPushButton*> dones;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // A window-modal sheet is also a child of the window it covers.
            for (QPushButton* found : window->findChildren<QPushButton*>(QStringLiteral("aiKeys.done"))) {
                if (found->isVisible() && !dones.contains(found))
                    dones.append(found);
            }
        }
        ASSERT_EQ(dones.size(), 1) << "a second click opens no second sheet";
        QTest::mouseClick(dones.first(), Qt::LeftButton);
        EXPECT_FALSE(sheet.showsModels());
        // Done closes the models alone, so the user comes back to the drafts.
        EXPECT_TRUE(sheet.isVisible());
    }
}

TEST_F(AppDataTest, TheVoiceFlowAsksForTheModerationConsentWhereItIsMissing)
{
    const char* consent = "POST /api/v1/me/ai/consent/openai-moderation-v1";
    // Answered before anything is pressed, as the card's request needs a reply to end in
    // agreement.
    service.answer(consent, 200, R"({"single":false,"all":{"kind":"device"},"features":{},"consents":{}})");
    const auto data = account();
    data->store().saveSpaces({island("s1", "Home", "personal")});
    VoiceButton button(*data, false, true);
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
    ready.setState(State::ready);
    ready.setDrafts({detailed("Buy bread", std::nullopt)});
    // The drafts are passed back unchanged; what matters is the string "consent_required", which
    // VoiceReview::of turns into ModerationFallback::consentRequired.
    ready.setOutcome(ready.drafts(), std::nullopt, std::nullopt, QStringLiteral("consent_required"), std::nullopt);
    data->setVoiceInbox({ready});
    const VoiceReview review = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));
    ASSERT_EQ(review.moderation, ModerationFallback::consentRequired);

    // The review says why and offers the consent when it is given a way to send it.
    struct Case {
        // Absent means that moderation had nothing to report, so neither the label nor the card
        // appears.
        std::optional<ModerationFallback> moderation;
        bool agrees;
        bool card;
    };
    // The card needs both a missing consent and a way to send it, so only the first row has one.
    // The label needs only a moderation result and also shows when the text was blocked.
    for (const Case& row : {Case{ModerationFallback::consentRequired, true, true},
                            Case{ModerationFallback::consentRequired, false, false},
                            Case{ModerationFallback::blocked, true, false}, Case{std::nullopt, true, false}}) {
        VoiceReview shown = review;
        shown.moderation = row.moderation;
        VoiceDraftsSheet::Actions actions;
        // Left unset, the action is an empty function, and the sheet then explains without
        // offering the card.
        if (row.agrees)
            actions.agreeToModeration = [&button] { return button.allowModeration(); };
        VoiceDraftsSheet sheet(shown, data->store().spaces(), actions);
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.drafts.moderation")) != nullptr,
                  row.moderation.has_value());
        EXPECT_EQ(sheet.findChild<ModerationConsentCard*>() != nullptr, row.card);
    }

    // The notice of the save asks again, and its card sends the consent.
    ASSERT_EQ(button.worker()->save(review, review.drafts, QStringLiteral("s1")).size(), 1);
    ASSERT_TRUE(button.notice());
    EXPECT_TRUE(button.notice()->asksModerationConsent);
    auto* card = button.findChild<ModerationConsentCard*>();
    ASSERT_TRUE(card);
    // press is a coroutine; runTask drives it to its end, so the agreement and the request can be
    // checked straight after.
    runTask(card->press());
    EXPECT_TRUE(card->agreed());
    // Exactly one request in the whole test: building the sheets with cards above sent none.
    EXPECT_EQ(service.count(QString::fromLatin1(consent)), 1);
}

// With the pixel world the awake mascot heads drafts to review and tells
// what it heard; a review without drafts, or the plain look, has no header.
TEST_F(AppDataTest, ThePixelWorldHeadsTheDraftsWithTheMascot)
{
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
    ready.setState(State::ready);
    ready.setDrafts({detailed("Buy bread", std::nullopt)});
    const VoiceReview review = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));
    VoiceReview empty = review;
    empty.drafts.clear();
    // Each of the last two rows takes away one condition, the drafts or the setting, to show that
    // the header needs both.
    const struct {
        bool pixel;
        const VoiceReview& review;
        bool hero;
    } cases[] = {{true, review, true}, {true, empty, false}, {false, review, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel << " drafts " << c.review.drafts.size());
        // Written before the sheet is built, because each round looks at a newly made sheet and
        // not at one that changes its look.
        defaults->setValue(QStringLiteral("world.pixel.enabled"), c.pixel);
        VoiceDraftsSheet sheet(c.review, {}, {});
        auto* hero = sheet.findChild<SheetHero*>(QStringLiteral("voice.drafts.hero"));
        ASSERT_EQ(hero != nullptr, c.hero);
        if (hero) {
            // The number is that of the drafts, here one, and the words heard are the entry's
            // transcript.
            EXPECT_EQ(hero->titleLabel()->text(), QStringLiteral("Split into 1 task"));
            EXPECT_EQ(hero->subtitleLabel()->text(), QStringLiteral("Heard: «buy bread»"));
        }
    }
}

}  // namespace voice_inbox_worker_test

namespace voice_inbox_worker_test {

// The review on screen, if any.
VoiceDraftsSheet* shownReview()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (VoiceDraftsSheet* found : window->findChildren<VoiceDraftsSheet*>()) {
            if (found->isVisible())
                return found;
        }
    }
    return nullptr;
}

// Parse again replaces the review by one of the new drafts; Delete takes the
// capture and the review away.
TEST_F(AppDataTest, AReviewParsedAgainShowsTheNewDraftsAndADeletedOneCloses)
{
    const auto data = account();
    data->store().saveSpaces({island("s1", "Home", "personal")});
    VoiceButton button(*data, false, true);
    // Shown because shownReview accepts only sheets that are really visible on screen.
    button.show();
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
    ready.setState(State::ready);
    // A title that the words "buy bread" cannot give, so a review still showing it has not been
    // replaced.
    ready.setDrafts({detailed("An old parse", std::nullopt)});
    data->setVoiceInbox({ready});
    button.reviewNextReady();
    VoiceDraftsSheet* first = shownReview();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->rows().size(), 1);

    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("voice.drafts.retry")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // processEvents alone does not deliver deferred deletions, so the replaced sheet is removed
    // here. The pointer first must not be used from now on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VoiceDraftsSheet* again = shownReview();
    ASSERT_TRUE(again);
    ASSERT_FALSE(again->rows().isEmpty());
    EXPECT_NE(again->rows().first().draft.title, QStringLiteral("An old parse"));
    ASSERT_EQ(data->voiceInbox().size(), 1);
    // Parsing again changes the drafts of the same single entry, which stays open to review.
    EXPECT_EQ(data->voiceInbox().first().state(), State::ready);

    QTest::mouseClick(again->findChild<QPushButton*>(QStringLiteral("voice.drafts.discard")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shownReview());
    EXPECT_TRUE(data->voiceInbox().isEmpty());
}

// Parsed on this computer, a capture is read with the places, people, goals
// and habits gathered last, online as off line: a parse gathers nothing.
TEST_F(AppDataTest, ParsingOnTheDeviceReadsTheStoredContextWithoutGathering)
{
    const auto data = account();
    data->store().saveSpaces({island("s1", "Home", "personal")});
    // One scripted answer for each of the two rounds, both an empty list. The test looks at the
    // calls made and not at the drafts.
    auto engine = std::make_shared<ScriptedLocalModel>(QStringList{"[]", "[]"});
    AiConfig::DeviceModel device;
    device.id = QStringLiteral("tiny");
    data->deviceModels().installEngine(device, engine);
    // Installing an engine does not choose it here; selecting its id is a step of its own.
    data->deviceModels().setSelectedId(device.id);
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        network->report(online);
        VoiceButton button(*data, false, true);
        button.show();
        // Both rounds share the service and the engine, so the counts are noted here and later
        // compared as differences.
        const int gathered = service.count("GET /api/v1/circles");
        const qsizetype asked = engine->calls().size();
        VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
        ready.setState(State::ready);
        ready.setDrafts({detailed("An old parse", std::nullopt)});
        data->setVoiceInbox({ready});
        button.reviewNextReady();
        VoiceDraftsSheet* review = shownReview();
        ASSERT_TRUE(review);
        QTest::mouseClick(review->findChild<QPushButton*>(QStringLiteral("voice.drafts.retry")), Qt::LeftButton);
        // Waits for any change first and then asks for exactly one call more, so a double parse
        // shows as a wrong number.
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->calls().size() != asked; }, eventWaitMs));
        EXPECT_EQ(engine->calls().size(), asked + 1);
        EXPECT_EQ(service.count("GET /api/v1/circles") - gathered, 0);
        // Empties the queue and lets the closed sheets be deleted, so that the next round cannot
        // find a review of this one.
        data->setVoiceInbox({});
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The same search for any kind of sheet. The type needs Q_OBJECT, because findChildren tells
// classes apart by their meta-object.
template <class Sheet> Sheet* shownSheet()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (Sheet* found : window->findChildren<Sheet*>()) {
            if (found->isVisible())
                return found;
        }
    }
    return nullptr;
}

// A request the assistant takes over opens in a sheet over the window,
// titled with the mascot's name: the chat the cloud answered in, or a new
// chat on this device that is asked the request. While it is up no review
// opens; Done closes it.
TEST_F(AppDataTest, TheAssistantTakesARequestOverInItsSheet)
{
    // Needed only at the end, when the microphone in the assistant's composer opens a capture
    // sheet.
    auto recognizer = std::make_shared<InMemorySpeechRecognizer>();
    recognizer->locales = {VoicePermission::speechLocale()};
    VoicePlatform::setShared({[]() -> std::unique_ptr<AudioRecorder> { return std::make_unique<InMemoryAudioRecorder>(); },
                              [] { return VoicePlatform::Microphone::granted; }, recognizer});
    const auto restore = qScopeGuard([] { VoicePlatform::setShared({}); });
    const auto data = account();
    data->store().saveSpaces({island("s1", "Home", "personal")});
    // The reply is made with the schema's own toJson and then placed in the raw JSON text, so its
    // fields are written the way the reader expects them.
    Components::Schemas::AiChat answered;
    answered.id = QStringLiteral("c7");
    answered.title = QStringLiteral("Groceries");
    answered.origin = Components::Schemas::AiChat::OriginPayload::chat;
    answered.lastAt = QDateTime::currentDateTimeUtc();
    answered.createdAt = answered.lastAt;
    service.answer("GET /api/v1/ai/chats/c7", 200,
                   QByteArray(R"({"chat":)") + QJsonDocument(answered.toJson().toObject()).toJson(QJsonDocument::Compact) +
                       R"(,"messages":[],"hasMore":false})");
    QWidget window;
    window.resize(700, 600);
    VoiceButton button(*data, false, true, &window);
    window.show();

    // Emitted in place of a real parse. The service's answer for c7 has to be in place by now, as
    // the sheet loads that chat.
    Q_EMIT button.worker()->assistantTakesOver(QStringLiteral("c7"));
    ASSERT_TRUE(waitFor([&] { return shownSheet<VoiceAssistantSheet>() != nullptr; }));
    VoiceAssistantSheet* sheet = shownSheet<VoiceAssistantSheet>();
    EXPECT_TRUE(button.showsAssistant());
    ASSERT_TRUE(sheet->model().chat());
    EXPECT_EQ(sheet->model().chat()->id, QStringLiteral("c7"));
    EXPECT_EQ(sheet->findChild<SheetHeader*>()->titleLabel()->text(), L10n::Tabs::ai());
    // A ready capture and a direct call to review it, which would open the drafts if the assistant
    // were not in front.
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread"));
    ready.setState(State::ready);
    ready.setDrafts({detailed("Buy bread", std::nullopt)});
    data->setVoiceInbox({ready});
    button.reviewNextReady();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shownReview());
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("voice.assistant.done")), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !button.showsAssistant(); }));
    // Takes the capture away so that its review cannot come up during the second half.
    data->setVoiceInbox({});

    auto engine = std::make_shared<ScriptedLocalModel>(QStringList{"Done."});
    AiConfig::DeviceModel device;
    device.id = QStringLiteral("tiny");
    data->deviceModels().installEngine(device, engine);
    data->deviceModels().setSelectedId(device.id);
    // Off line, with a device model chosen, the request has to go to a new chat on this computer.
    // Both are set before the signal is sent.
    network->report(false);
    Q_EMIT button.worker()->assistantAsked(QStringLiteral("add steps to buy bread"));
    ASSERT_TRUE(waitFor([&] { return shownSheet<VoiceAssistantSheet>() != nullptr; }));
    // The first sheet was closed, so the old pointer must be replaced before it is used again.
    sheet = shownSheet<VoiceAssistantSheet>();
    const QList<ChatMessage> asked = sheet->model().messages();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first().role, QStringLiteral("user"));
    EXPECT_EQ(asked.first().text, QStringLiteral("add steps to buy bread"));
    // The sheet keeps the request as its last input as well as showing it as the first message.
    ASSERT_TRUE(sheet->model().lastInput());
    EXPECT_EQ(sheet->model().lastInput()->text, QStringLiteral("add steps to buy bread"));

    // Its composer's microphone opens the capture sheet over it.
    ASSERT_TRUE(waitFor([&] { return !sheet->model().live(); }));
    // The answer has ended by now, so the composer is looked at in its idle state, where the
    // microphone is offered.
    auto* microphone = sheet->findChild<QToolButton*>(QStringLiteral("assistant.voice"));
    ASSERT_TRUE(microphone && microphone->isVisible());
    QTest::mouseClick(microphone, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shownSheet<VoiceCaptureSheet>() != nullptr; }));
    VoiceCaptureSheet* capture = shownSheet<VoiceCaptureSheet>();
    EXPECT_EQ(capture->model()->phase(), VoiceCaptureModel::Phase::recording);
    // Cancelling while recording asks first, so a second answer is needed before the sheet closes.
    QTest::mouseClick(capture->cancelButton(), Qt::LeftButton);
    capture->discardQuestion()->findChild<QPushButton*>(QStringLiteral("voice.capture.discard"))->click();
    EXPECT_TRUE(waitFor([&] { return shownSheet<VoiceCaptureSheet>() == nullptr; }));

    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("voice.assistant.done")), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !button.showsAssistant(); }));
    // Deletes the closed sheets while the window and the button they belong to still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets a test start a parse and go on, where runTask would have to wait for its end. The review is
// taken by value because the coroutine outlives the call; the worker, the result and the flag are
// references and must outlive the task.
QCoro::Task<> reparseInto(VoiceInboxWorker& worker, VoiceReview review, VoiceInboxWorker::Reparsed& into, bool& done)
{
    into = co_await worker.reparse(std::move(review));
    // Set last, so a test that sees it can rely on the result being written.
    done = true;
}

// Parsing a review again waits for the worker, writes the new drafts into
// the entry without changing its state and replaces the review; drafts that
// come out empty still replace it; an edit the service could only parse by
// rules leaves the review and the entry as they were, with the notice; a
// review without an entry is parsed without joining the queue.
TEST_F(AppDataTest, AReviewParsedAgainKeepsItsEntryReadyWhateverTheParseSays)
{
    const auto data = account();
    Rules rules;
    VoiceInboxWorker worker(*data, rules.services(), [] { return true; }, [] { return true; });
    QList<VoiceProcessing::Notice> notices;
    QObject::connect(&worker, &VoiceInboxWorker::notice,
                     [&](const VoiceProcessing::Notice& notice, std::optional<QUuid>) { notices.append(notice); });
    VoiceInboxEntry ready = capture(QStringLiteral("buy bread\ncall mum"));
    ready.setState(State::ready);
    // One old draft against a transcript of two lines: the number of drafts alone tells an old
    // parse (1) from a new one (2).
    ready.setDrafts({detailed("An old parse", std::nullopt)});
    data->setVoiceInbox({ready});
    const VoiceReview shown = VoiceReview::of(ready, QStringLiteral("s1"), QStringLiteral("Home"));

    // A capture queued first is parsed first; the review waits its turn.
    rules.gate.emplace();
    worker.enqueue(capture(QStringLiteral("first")));
    bool done = false;
    VoiceInboxWorker::Reparsed again;
    // The task is kept in a variable so that it stays alive while it waits for its turn.
    QCoro::Task<> waiting = reparseInto(worker, shown, again, done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rules.parsed.isEmpty(); }, eventWaitMs));
    // Time for the second parse to slip past the queue if it could. The list still holds "first"
    // alone, and done is still false.
    QTest::qWait(200);
    EXPECT_EQ(rules.parsed, QStringList{"first"});
    EXPECT_FALSE(done);
    rules.gate->resolve(true);
    rules.gate.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, eventWaitMs));
    EXPECT_EQ(rules.parsed, (QStringList{"first", "buy bread\ncall mum"}));
    ASSERT_EQ(again.kind, VoiceInboxWorker::Reparsed::Kind::replaced);
    ASSERT_TRUE(again.review);
    // The new review is another object with its own id, tied to the same entry, so saving it still
    // empties the right capture.
    EXPECT_NE(again.review->id, shown.id);
    EXPECT_EQ(again.review->entryId, shown.entryId);
    ASSERT_EQ(again.review->drafts.size(), 2);
    EXPECT_EQ(again.review->drafts.at(1).title, QStringLiteral("call mum"));
    EXPECT_EQ(again.review->byModel, QStringLiteral("m"));
    EXPECT_EQ(data->voiceInbox().at(0).state(), State::ready);
    EXPECT_EQ(data->voiceInbox().at(0).drafts().size(), 2);

    // Nothing the service could turn into a task: an empty review, the entry still ready.
    const VoiceReview nothing = [&] {
        // Rules would make one draft titled "x" from this text, so the empty list shows that a
        // single letter does not get as far as the review.
        VoiceReview made = shown;
        made.transcript = QStringLiteral("x");
        return made;
    }();
    again = runTask(worker.reparse(nothing));
    ASSERT_EQ(again.kind, VoiceInboxWorker::Reparsed::Kind::replaced);
    EXPECT_TRUE(again.review->drafts.isEmpty());
    EXPECT_EQ(data->voiceInbox().at(0).state(), State::ready);
    // The entry gives up its old draft too: an empty result counts as a result and is stored.
    EXPECT_TRUE(data->voiceInbox().at(0).drafts().isEmpty());

    // An edit the service parsed by rules: a notice, and the review stays.
    data->setVoiceInbox({ready});
    // Changed after the worker was built, which works because its callbacks read these fields at
    // each call.
    rules.by = QStringLiteral("rules");
    rules.edit = true;
    notices.clear();
    again = runTask(worker.reparse(shown));
    EXPECT_EQ(again.kind, VoiceInboxWorker::Reparsed::Kind::unchanged);
    ASSERT_EQ(notices.size(), 1);
    // The notice offers another try, which is what makes up for leaving the old drafts in place.
    EXPECT_TRUE(notices.at(0).retriesVoice);
    ASSERT_EQ(data->voiceInbox().size(), 1);
    EXPECT_EQ(data->voiceInbox().at(0).state(), State::ready);
    // Still the one old draft; an accepted parse of the two lines would have left two.
    EXPECT_EQ(data->voiceInbox().at(0).drafts().size(), 1);

    // Offline while parsing waits for a connection: held for later, the
    // review and its entry stay as they were.
    VoiceProcessing::Services offline = rules.services();
    // Only the copy goes off line. Its other callbacks still refer to the same Rules, and the
    // first worker is not affected.
    offline.hasNetwork = [] { return false; };
    offline.offlinePolicy = [] { return AiRoute::OfflinePolicy::waitForConnection; };
    // A second worker over the same account; the first has nothing to do at this point.
    VoiceInboxWorker heldBack(*data, offline, [] { return true; }, [] { return true; });
    data->setVoiceInbox({ready});
    again = runTask(heldBack.reparse(shown));
    EXPECT_EQ(again.kind, VoiceInboxWorker::Reparsed::Kind::unchanged);
    ASSERT_EQ(data->voiceInbox().size(), 1);
    // Compares the whole entry, so a change to its state or drafts would show here.
    EXPECT_EQ(data->voiceInbox().at(0), ready);

    // A review of no entry: parsed, the queue untouched.
    rules.by = QStringLiteral("model");
    // Both are set back, or the next parse would again be refused as an edit.
    rules.edit = false;
    VoiceReview loose = shown;
    // Without an entryId there is nothing to write back to, though an entry with the same words is
    // in the queue.
    loose.entryId.reset();
    again = runTask(worker.reparse(loose));
    ASSERT_EQ(again.kind, VoiceInboxWorker::Reparsed::Kind::replaced);
    EXPECT_EQ(again.review->drafts.size(), 2);
    EXPECT_FALSE(again.review->entryId);
    ASSERT_EQ(data->voiceInbox().size(), 1);
    // The review has two new drafts while the queued entry keeps its single old one, so the two
    // were not matched by their text.
    EXPECT_EQ(data->voiceInbox().at(0).drafts().size(), 1);
}

}  // namespace voice_inbox_worker_test
