/*
 * Drives the Telegram business inbox through its model, its view and the sheet that stacks its
 * pages, against a loopback server. Loading asks for the link state first and then, unless the
 * model is for settings only, for a page of entries; batches, deletions and clearing send their
 * request and then reload that page. Replies are answered in the order they are queued, so each
 * test queues them in the order the model will ask and often checks the request count to prove
 * nothing extra was sent. The on-device parse is a lambda that can be held at a gate, which lets a
 * test close or minimise the window in the middle of a batch.
 */
#include "DozudOru/messenger/TelegramBusinessModel.h"
#include "DozudOru/messenger/TelegramBusinessView.h"
#include "DozudOru/messenger/TelegramInboxRowDelegate.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include "api/records/TelegramBusinessPage.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"
#include "design-system/ui/RefreshKey.h"
#include "design-system/ui/SheetDialog.h"
#include "DozudOru/messenger/TelegramBusinessEntryView.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "design-system/ui/Animations.h"
#include "l10n/generated/TelegramBusiness.h"

#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace telegram_business_model_test {

using Response = LoopbackServer::Response;

// The number sets the id, the version and the message text together, so a request or a parse can
// be traced to its entry. Entry 4, for instance, is e4 at version 4 with "message 4".
TelegramBusinessEntry entry(int n, const char* status = "new", bool withSource = true)
{
    TelegramBusinessEntry made;
    made.id = QStringLiteral("e%1").arg(n);
    made.version = n;
    made.status = QString::fromLatin1(status);
    if (withSource)
        made.source = TelegramBusinessEntry::Source{QStringLiteral("message %1").arg(n), QStringLiteral("Aigerim"),
                                                    QStringLiteral("Chat"), false,
                                                    QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())};
    made.expiresAt = QDateTime(QDate(2026, 3, 8), QTime(9, 0), QTimeZone::utc());
    return made;
}

// Without the last argument the page carries no unprocessed count and the model has to count for
// itself. The page time is fixed at 10:00, and the clearing test expects it back in its request.
QByteArray page(const QList<TelegramBusinessEntry>& items, std::optional<QString> before,
                std::optional<qint64> unprocessed = std::nullopt)
{
    TelegramBusinessPage made{items, before, QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc()),
                              unprocessed};
    return QJsonDocument(made.toJson().toObject()).toJson(QJsonDocument::Compact);
}

// Both ends are included, so numbered(21, 27) gives seven entries.
QList<TelegramBusinessEntry> numbered(int from, int to, const char* status = "new")
{
    QList<TelegramBusinessEntry> made;
    for (int n = from; n <= to; ++n)
        made.append(entry(n, status));
    return made;
}

// Has no autoParse value on purpose of the default: right after loading nothing needs saving, and
// switching auto-parse off does, so a missing value must read as on.
const QByteArray cloudState =
    R"({"available":true,"linked":true,"botUsername":"zbot","mode":"cloud","connected":true,)"
    R"("consentVersion":"v3","retentionDays":7})";

// A body that is missing or is no JSON object gives an empty object, so a comparison fails plainly
// instead of crashing.
QJsonObject body(const LoopbackServer::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Holds the server, the transport and the fake parser that a model works with. Models keep a parse
// lambda that points back to this fixture, so they have to be gone before it is.
class TelegramBusinessModelTest : public ::testing::Test {
protected:
    LoopbackServer server;
    QtHttpTransport manager;
    // Records each source as its parse begins, not when it ends. Its size therefore tells how far
    // a batch has come even while the gate is shut.
    QList<TelegramBusinessEntry::Source> parsed;
    // Drafts the on-device parse answers per message text; none: no model.
    std::function<std::optional<QList<TelegramBusinessDraft>>(const QString&)> device =
        [](const QString&) { return QList<TelegramBusinessDraft>{TelegramBusinessDraft(QStringLiteral("Call"))}; };
    // When set, each on-device parse waits until it opens.
    std::optional<SharedOutcome<bool>> gate;

    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    ZazorClient client()
    {
        ZazorClient::Config config;
        config.baseURL = server.baseUrl();
        config.appVersion = QStringLiteral("1.0.0");
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        return ZazorClient(config, &manager);
    }

    // With settingsOnly the model serves the connection form and loads no entries. Otherwise it is
    // a full inbox.
    std::unique_ptr<TelegramBusinessModel> model(bool settingsOnly = false)
    {
        auto parse = [this](TelegramBusinessEntry::Source source)
            -> QCoro::Task<std::optional<QList<TelegramBusinessDraft>>> {
            // Recorded before the wait below, so a test can see that a message is being parsed
            // while its result is still held back.
            parsed.append(source);
            if (gate) {
                // A local copy is awaited, so the outcome stays alive across the suspension
                // whatever happens to the fixture's own gate meanwhile.
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            // The answer is looked up after the gate has opened, so it comes from the device
            // function in force at that moment.
            co_return device(source.text);
        };
        return std::make_unique<TelegramBusinessModel>(client(), settingsOnly, parse);
    }

    // An entry's screen on this server, with no islands and a sync that
    // ends at once.
    TelegramBusinessEntryModel::Services entryServices()
    {
        TelegramBusinessEntryModel::Services services{client(), {}, {}, {}, {}, {}, {}};
        services.spaces = [] { return QList<Space>(); };
        services.sync = []() -> QCoro::Task<> { co_return; };
        return services;
    }

    // Shows the window of an inbox and waits for its state and its one row.
    void showLoaded(QWidget& window, TelegramBusinessModel* inbox)
    {
        server.enqueue(Response::json(200, cloudState));
        server.enqueue(Response::json(200, page({entry(1)}, std::nullopt)));
        window.show();
        ASSERT_TRUE(waitFor([&] { return inbox->state() && !inbox->busy() && server.requestCount() == 2; }));
        // The form is made again from the event loop after a change, so pending events have to run
        // before widgets are looked up.
        QCoreApplication::processEvents();
    }
};

TEST_F(TelegramBusinessModelTest, PagesAppendOnlyUnknownEntriesAndKeepTheirCursor)
{
    const auto inbox = model();
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page(numbered(1, 3), QStringLiteral("c1"))));
    runTask(inbox->loadState());
    EXPECT_TRUE(inbox->isCloud());
    EXPECT_EQ(inbox->entries().size(), 3);
    // The page brought no count, so the three new entries on it are counted.
    EXPECT_EQ(inbox->unprocessed(), 3);
    EXPECT_TRUE(inbox->showsClear());
    EXPECT_FALSE(inbox->busy());

    // A failed page keeps the list and the cursor, so the button asks again.
    server.enqueue(Response::json(503, "{}"));
    runTask(inbox->loadInbox(true));
    EXPECT_TRUE(inbox->failed());
    EXPECT_EQ(inbox->before(), QStringLiteral("c1"));

    // Entry 3 is already listed and comes again with another status, while entry 4 is unknown.
    // Only entry 4 may be appended, giving four entries with the third one as it was.
    TelegramBusinessEntry changed = entry(3);
    changed.status = QStringLiteral("proposed");
    server.enqueue(Response::json(200, page({changed, entry(4, "proposed")}, std::nullopt, 9)));
    runTask(inbox->loadInbox(true));
    EXPECT_FALSE(inbox->failed());
    ASSERT_EQ(inbox->entries().size(), 4);
    EXPECT_EQ(inbox->entries().at(2), entry(3));
    EXPECT_EQ(inbox->entries().at(3).id, QStringLiteral("e4"));
    EXPECT_FALSE(inbox->before());
    // The later page claims 9, but the count belongs to the first page and stays 3.
    EXPECT_EQ(inbox->unprocessed(), 3);

    const QList<LoopbackServer::Request> asked = server.requests();
    // The four are the state, the first page, the failed page and the repeated one. The cursor
    // appears in the last target because the failure did not drop it.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked.at(1).target, "/api/v1/me/telegram/business/inbox");
    EXPECT_EQ(asked.at(3).target, "/api/v1/me/telegram/business/inbox?before=c1");

    // An entry the entry screen ignored leaves, and so does any other one.
    TelegramBusinessEntry ignored = entry(1);
    ignored.status = QStringLiteral("ignored");
    TelegramBusinessEntry deleted = entry(4, "deleted");
    // Replacing an entry by one that is deleted or ignored takes it out of the list. Two of the
    // four go, which leaves e2 and e3.
    inbox->replaceEntry(deleted);
    inbox->replaceEntry(ignored);
    EXPECT_EQ(inbox->entries().size(), 2);
}

TEST_F(TelegramBusinessModelTest, AServiceBatchSendsTheFirstTwentyNewEntries)
{
    const auto inbox = model();
    QList<TelegramBusinessEntry> loaded = numbered(1, 27);
    // A proposed entry among the first twenty rows. It must be skipped without using up a place,
    // so the batch runs from e1 to e20 and not to e19.
    loaded.insert(2, entry(99, "proposed"));
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page(loaded, std::nullopt)));
    runTask(inbox->loadState());
    EXPECT_EQ(inbox->batchCount(), 20);

    // The batch reply comes first and the reload second. Swapped, the model would read a page
    // where it expects the counts.
    server.enqueue(Response::json(200, R"({"queued":0,"cleared":0})"));
    server.enqueue(Response::json(200, page(numbered(21, 27), std::nullopt)));
    runTask(inbox->runBatch(false));
    const QJsonObject sent = body(server.requests().at(2));
    EXPECT_EQ(server.requests().at(2).target, "/api/v1/me/telegram/business/inbox/batch");
    EXPECT_EQ(sent.value("action"), "parse");
    const QJsonArray entries = sent.value("entries").toArray();
    ASSERT_EQ(entries.size(), 20);
    EXPECT_EQ(entries.at(0).toObject(), (QJsonObject{{"id", "e1"}, {"version", 1}}));
    EXPECT_EQ(entries.at(19).toObject().value("id"), "e20");
    EXPECT_EQ(inbox->batchNotice(), QStringLiteral("Queued: 0. Suggestions will appear after analysis."));
    // The list is the reloaded page: 27 new entries less the 20 that were sent.
    EXPECT_EQ(inbox->entries().size(), 7);
    EXPECT_FALSE(inbox->busy());

    // A failed batch reloads first, then says so.
    server.enqueue(Response::json(500, "{}"));
    server.enqueue(Response::json(200, page(numbered(21, 27), std::nullopt)));
    runTask(inbox->runBatch(false));
    // Four requests so far, plus the failed batch and the reload that follows it even so.
    EXPECT_EQ(server.requestCount(), 6);
    EXPECT_TRUE(inbox->failed());
    EXPECT_FALSE(inbox->busy());
}

TEST_F(TelegramBusinessModelTest, AnOnDeviceBatchSavesEachParseBeforeTheNext)
{
    const auto inbox = model();
    QList<TelegramBusinessEntry> loaded = numbered(1, 5);
    // Entry 3 loses its source, so there is no text to parse. The batch passes over it and handles
    // 1, 2, 4 and 5.
    loaded[2].source.reset();
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page(loaded, std::nullopt)));
    runTask(inbox->loadState());

    // Message 4 yields an empty list, which means there is nothing to do in it. Its entry is then
    // discarded instead of saved.
    device = [](const QString& text) {
        return text == QLatin1String("message 4") ? QList<TelegramBusinessDraft>{}
                                                  : QList<TelegramBusinessDraft>{TelegramBusinessDraft("Call")};
    };
    // One reply for each of the four parsed messages. They all describe entry 1, which is enough
    // because the final list comes from the reload.
    for (int n = 0; n < 4; ++n)
        server.enqueue(Response::json(200, QJsonDocument(entry(1).toJson().toObject()).toJson()));
    server.enqueue(Response::json(200, page({}, std::nullopt)));
    runTask(inbox->runBatch(true));

    EXPECT_EQ(parsed.size(), 4);
    const QList<LoopbackServer::Request> asked = server.requests();
    // State and page, then four single-entry requests, then the reload. Index 4 is thus the third
    // message handled, which is e4 because e3 was skipped.
    ASSERT_EQ(asked.size(), 7);
    EXPECT_EQ(asked.at(2).target, "/api/v1/me/telegram/business/inbox/e1");
    EXPECT_EQ(body(asked.at(2)).value("action"), "save");
    EXPECT_EQ(body(asked.at(2)).value("drafts").toArray().size(), 1);
    EXPECT_EQ(asked.at(4).target, "/api/v1/me/telegram/business/inbox/e4");
    EXPECT_EQ(body(asked.at(4)), (QJsonObject{{"version", 4}, {"action", "discard"}}));
    // The position keeps its last value while the total falls back to 0, so a running batch is
    // told by the total and not by the position.
    EXPECT_EQ(inbox->batchPosition(), 4);
    EXPECT_EQ(inbox->batchTotal(), 0);
    EXPECT_EQ(inbox->batchNotice(), QStringLiteral("Messages analysed: 4. Review the suggestions."));
}

TEST_F(TelegramBusinessModelTest, AnOnDeviceBatchWithoutAModelStopsWithItsNotice)
{
    const auto inbox = model();
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page(numbered(1, 3), std::nullopt)));
    runTask(inbox->loadState());
    // No value means there is no model on the device, unlike an empty list. Trying the other
    // messages would be pointless, so the batch ends after the first one.
    device = [](const QString&) { return std::nullopt; };
    server.enqueue(Response::json(200, page(numbered(1, 3), std::nullopt)));
    runTask(inbox->runBatch(true));
    EXPECT_EQ(parsed.size(), 1);
    // The third request is the reload, which is done even when the batch stopped early. No entry
    // was saved or discarded.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(inbox->batchNotice(), QStringLiteral("Set up an on-device model in AI settings first."));
    EXPECT_FALSE(inbox->failed());
}

// The inbox closed while a message is parsed on the device: that message's
// drafts are still saved, and the batch goes no further.
TEST_F(TelegramBusinessModelTest, ClosingTheInboxMidBatchStillSavesTheMessageBeingParsed)
{
    // The raw pointer is for use while the view is alive. After view.reset() the test looks only
    // at the server and at the parsed list.
    auto* inbox = model().release();
    auto view = std::make_unique<TelegramBusinessView>(inbox, [] {});
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page(numbered(1, 3), std::nullopt)));
    runTask(inbox->loadState());
    QCoreApplication::processEvents();
    auto* batch = view->findChild<QPushButton*>(QStringLiteral("telegramBusiness.batchLocal"));
    ASSERT_TRUE(batch);
    // The gate has to exist before the click, otherwise the first parse would run through and the
    // view could not be closed in the middle of it.
    gate.emplace();
    batch->click();
    // The click runs the batch up to its first wait before returning, so the count can be checked
    // without waiting.
    ASSERT_EQ(parsed.size(), 1);
    view.reset();

    server.enqueue(Response::json(200, QJsonDocument(entry(1, "proposed").toJson().toObject()).toJson()));
    // Resumes the parse after the view has gone. The save that follows must not depend on the
    // widgets.
    gate->resolve(true);
    ASSERT_TRUE(server.waitForRequests(3));
    const LoopbackServer::Request saved = server.requests().at(2);
    EXPECT_EQ(saved.target, "/api/v1/me/telegram/business/inbox/e1");
    EXPECT_EQ(body(saved).value("action"), "save");
    EXPECT_EQ(body(saved).value("drafts").toArray().size(), 1);
    // Gives a second parse or a reload time to show up if one were wrongly started, as neither
    // would be seen at once.
    QTest::qWait(50);
    EXPECT_EQ(parsed.size(), 1);
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(TelegramBusinessModelTest, ClearingUsesTheFirstPageSnapshotAndCanBeCancelled)
{
    const auto inbox = model();
    server.enqueue(Response::json(200, cloudState));
    // The page lists two entries but reports 5 unprocessed. The reported number is the one shown,
    // since further messages may lie beyond the page.
    server.enqueue(Response::json(200, page(numbered(1, 2), std::nullopt, 5)));
    runTask(inbox->loadState());
    EXPECT_EQ(inbox->unprocessed(), 5);

    inbox->askClear();
    runTask(inbox->answerClear(false));
    // The clearing time exists only while the question is open, so cancelling empties it and sends
    // no request.
    EXPECT_FALSE(inbox->clearBefore());
    EXPECT_EQ(server.requestCount(), 2);

    inbox->askClear();
    server.enqueue(Response::json(200, R"({"queued":0,"cleared":2})"));
    server.enqueue(Response::json(200, page({}, std::nullopt)));
    runTask(inbox->answerClear(true));
    // The limit sent is the page's own time of 10:00 and not the moment of the answer. A message
    // that arrived after the list was read is therefore not named for removal.
    EXPECT_EQ(body(server.requests().at(2)),
              (QJsonObject{{"action", "clear"}, {"before", "2026-03-01T10:00:00.000Z"}}));
    EXPECT_EQ(inbox->batchNotice(), QStringLiteral("Unprocessed messages removed: 2."));
    EXPECT_FALSE(inbox->showsClear());
}

TEST_F(TelegramBusinessModelTest, SavingTheModeSendsTheToggles)
{
    const auto settings = model(true);
    server.enqueue(Response::json(200, cloudState));
    runTask(settings->loadState());
    // Only the state is read here, and the single reply queued above is enough because a settings
    // model asks for no entries.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_FALSE(settings->showsSave());
    settings->setAutoParse(false);
    EXPECT_TRUE(settings->showsSave());

    server.enqueue(Response::json(200, cloudState));
    // Called with true, it sends the mode "off" along with the toggles. The consent version is the
    // one received in the state.
    runTask(settings->saveMode(true));
    EXPECT_EQ(body(server.requests().at(1)),
              (QJsonObject{{"mode", "off"}, {"consentVersion", "v3"}, {"autoParse", false}}));
    EXPECT_EQ(server.requests().at(1).method, "PATCH");
    // The guide names the bot from the loaded state and puts the @ in front of it.
    EXPECT_TRUE(settings->guideText().contains(QStringLiteral(" @zbot\n\n")));
}

// The connection guide is a disclosure row: open while the inbox is off,
// closed once it is on; a click anywhere in its header toggles it, and it
// stays as the user left it while the form is made again around it.
TEST_F(TelegramBusinessModelTest, TheConnectionGuideOpensAndClosesAsADisclosureRow)
{
    auto* settings = model(true).release();
    TelegramBusinessView view(settings, [] {});
    // Finds the row anew at each use, because the form is made again on changes and a stored
    // pointer could refer to a row that no longer exists.
    const auto guide = [&view] {
        return view.findChild<FullRowDisclosure*>(QStringLiteral("telegramBusiness.instruction"));
    };
    const QByteArray offState =
        R"({"available":true,"linked":true,"botUsername":"zbot","mode":"off","connected":false,)"
        R"("consentVersion":"v3","retentionDays":7})";
    server.enqueue(Response::json(200, offState));
    runTask(settings->loadState());
    QCoreApplication::processEvents();
    ASSERT_TRUE(guide());
    EXPECT_TRUE(guide()->isExpanded()) << "open while collection is off";
    auto* content = qobject_cast<QLabel*>(guide()->content());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text(), settings->guideText());
    EXPECT_TRUE(content->wordWrap());

    view.resize(480, 700);
    // Showing the view loads the state once more, so it needs a reply of its own before show() is
    // called.
    server.enqueue(Response::json(200, offState));
    view.show();
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 2 && !settings->busy(); }));
    // Clicks four pixels in from the top right corner, far from the title, to prove that the whole
    // header takes the click and not just its text or arrow.
    QTest::mouseClick(guide()->header(), Qt::LeftButton, {}, guide()->header()->rect().topRight() + QPoint(-4, 4));
    EXPECT_FALSE(guide()->isExpanded());
    EXPECT_FALSE(settings->showsGuide());
    // An unrelated change that makes the form again. The closed guide must survive it even though
    // the state still says off.
    settings->setConsent(true);
    QCoreApplication::processEvents();
    // Looks for exactly one row, since an old one left behind by the remake would also be found
    // under this name.
    EXPECT_EQ(view.findChildren<FullRowDisclosure*>(QStringLiteral("telegramBusiness.instruction")).size(), 1);
    EXPECT_FALSE(guide()->isExpanded()) << "kept as the user left it";
    EXPECT_TRUE(guide()->isVisible());
    {
        // Opening runs its spring on through the form made again around it.
        Animations::setEnabled(true);
        const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
        guide()->header()->click();
        EXPECT_TRUE(settings->showsGuide());
        QCoreApplication::processEvents();
        // The opacity effect is on the label only during the animation. Its presence after the
        // form was made again shows that the same label was kept and its opening not cut short.
        EXPECT_TRUE(qobject_cast<QGraphicsOpacityEffect*>(content->graphicsEffect())) << "still opening";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !content->graphicsEffect(); }, 3000));
        EXPECT_TRUE(content->isVisible());
    }

    // Going from off to on closes the guide although the user had just opened it, so a change of
    // the state overrides the manual choice.
    server.enqueue(Response::json(200, cloudState));
    runTask(settings->loadState());
    QCoreApplication::processEvents();
    EXPECT_TRUE(settings->isOn());
    EXPECT_FALSE(guide()->isExpanded()) << "closed once collection is on";
    EXPECT_TRUE(guide()->isVisible());
}

// One message awaiting analysis can be deleted from its row (its context
// menu's action; the Delete key is none); other rows offer no such action.
TEST_F(TelegramBusinessModelTest, ANewRowCanBeDeletedOnItsOwn)
{
    auto* inbox = model().release();
    TelegramBusinessView view(inbox, [] {});
    server.enqueue(Response::json(200, cloudState));
    // One row of each kind: entry 1 waits for analysis and entry 2 already has a suggestion.
    server.enqueue(Response::json(200, page({entry(1), entry(2, "proposed")}, std::nullopt)));
    runTask(inbox->loadState());
    QCoreApplication::processEvents();
    QListWidget* list = view.entryList();
    ASSERT_EQ(list->count(), 2);
    auto* remove = list->findChild<QAction*>(QStringLiteral("telegramBusiness.removeNew"));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->text(), QStringLiteral("Delete unprocessed message"));
    EXPECT_TRUE(remove->shortcut().isEmpty());
    // The action follows the current row. The row without the action is selected first, so that
    // the later enabling is a real change.
    list->setCurrentRow(1);
    EXPECT_FALSE(remove->isEnabled());
    list->setCurrentRow(0);
    ASSERT_TRUE(remove->isEnabled());

    // The first reply answers the deletion and the second the reload, from which the list takes
    // its single remaining row.
    server.enqueue(Response::json(200, QJsonDocument(entry(1, "deleted").toJson().toObject()).toJson()));
    server.enqueue(Response::json(200, page({entry(2, "proposed")}, std::nullopt)));
    remove->trigger();
    ASSERT_TRUE(waitFor([&] { return !inbox->busy() && list->count() == 1; }));
    const QList<LoopbackServer::Request> asked = server.requests();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked.at(2).target, "/api/v1/me/telegram/business/inbox/e1");
    // The version goes along with the action, and entry 1 has version 1.
    EXPECT_EQ(body(asked.at(2)), (QJsonObject{{"version", 1}, {"action", "discard"}}));
}

// A click on a row pushes its entry onto the sheet's stack, not a sheet
// over the sheet, under the inbox's title; Back returns to the list.
// Return on the row opens nothing.
TEST_F(TelegramBusinessModelTest, AClickPushesARowsEntryAndReturnDoesNot)
{
    auto* inbox = model().release();
    SheetDialog dialog(nullptr);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(TelegramBusinessView::inSheet(inbox, [] {}, [] {}, entryServices()));
    // ASSERT failures inside the helper would otherwise let the test go on with an empty list.
    ASSERT_NO_FATAL_FAILURE(showLoaded(dialog, inbox));
    auto* pages = dialog.findChild<QStackedWidget*>(QStringLiteral("telegramBusiness.pages"));
    auto* back = dialog.findChild<QPushButton*>(QStringLiteral("telegramBusiness.back"));
    ASSERT_TRUE(pages && back);
    // Taken from the current page and not from the dialog as a whole, because the stack can hold
    // more than one view.
    QListWidget* list = qobject_cast<TelegramBusinessView*>(pages->currentWidget())->entryList();
    ASSERT_EQ(list->count(), 1);
    list->setFocus();
    list->setCurrentRow(0);
    // Return and the keypad's Enter are separate keys in Qt, so both are tried.
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter);
    // Time for an activation that was only scheduled; the page count must still be 1 afterwards.
    QTest::qWait(100);
    EXPECT_EQ(pages->count(), 1);

    // An item view receives its mouse events on the viewport, and the item's rectangle is given in
    // the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(pages->count(), 2);
    auto* shown = qobject_cast<TelegramBusinessEntryView*>(pages->currentWidget());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->model()->entry().id, QStringLiteral("e1"));
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(dialog.findChildren<QDialog*>().isEmpty()) << "no sheet over the sheet";
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("sheet.title"))->text(), L10n::TelegramBusiness::title());

    // Coming back loads the inbox again, which adds two requests to the two of the first load and
    // makes the four awaited below.
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page({entry(1)}, std::nullopt)));
    back->click();
    EXPECT_EQ(pages->count(), 1);
    EXPECT_FALSE(back->isVisible());
    ASSERT_TRUE(waitFor([&] { return !inbox->busy() && server.requestCount() == 4; }));
}

// The failure line asks for a refresh, which the screen offers: its button
// (and the usual key) reads the link state and the inbox again.
TEST_F(TelegramBusinessModelTest, TheRefreshActionReadsTheStateAgain)
{
    auto* inbox = model().release();
    TelegramBusinessView view(inbox, [] {});
    // A failed state ends the load, so no page is asked for and one reply is enough.
    server.enqueue(Response::json(500, "{}"));
    runTask(inbox->loadState());
    ASSERT_TRUE(inbox->failed());
    auto* refresh = view.findChild<QPushButton*>(QStringLiteral("telegramBusiness.refresh"));
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->shortcut(), RefreshKey::sequence());
    // The number of requests so far is also the index of the next one. The first request after the
    // click is thus the state, before the entries.
    const qsizetype before = server.requests().size();
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page({entry(1)}, std::nullopt)));
    refresh->click();
    ASSERT_TRUE(waitFor([&] { return !inbox->busy() && view.entryList()->count() == 1; }));
    EXPECT_EQ(server.requests().at(before).target, "/api/v1/me/telegram/business");
    EXPECT_FALSE(inbox->failed());
}

// The sheet titles the inbox once (its header), closes by Done or Escape
// and not by Return; Return in the clearing question keeps the messages.
TEST_F(TelegramBusinessModelTest, TheSheetTitlesTheInboxOnceAndReturnDestroysNothing)
{
    auto* inbox = model().release();
    std::unique_ptr<QWidget> sheet(TelegramBusinessView::inSheet(inbox, [] {}, [] {}));
    QStringList titles;
    // Counts by text and not by name, to catch a second heading made by the inbox itself. The
    // names found are printed if there is more than one.
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        if (label->text() == L10n::TelegramBusiness::title())
            titles << label->objectName();
    EXPECT_EQ(titles.size(), 1) << titles.join(QStringLiteral(", ")).toStdString();
    auto* done = sheet->findChild<QPushButton*>(QStringLiteral("telegramBusiness.done"));
    ASSERT_TRUE(done);
    // In a dialog a default or auto-default button is pressed by Return, so both flags have to be
    // off for Return to leave the sheet open.
    EXPECT_FALSE(done->isDefault());
    EXPECT_FALSE(done->autoDefault());
    EXPECT_EQ(done->shortcut(), QKeySequence(QKeySequence::Cancel));

    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page(numbered(1, 2), std::nullopt, 5)));
    runTask(inbox->loadState());
    QCoreApplication::processEvents();
    auto* clear = sheet->findChild<QPushButton*>(QStringLiteral("telegramBusiness.clearNew"));
    ASSERT_TRUE(clear);
    // The question is found right after the click, so it has to be opened without blocking. An
    // exec() here would stop the test in a nested loop.
    clear->click();
    auto* question = sheet->findChild<QMessageBox*>(QStringLiteral("telegramBusiness.clearQuestion"));
    ASSERT_TRUE(question);
    // Cancel is the default button, so a careless Return answers no.
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Cancel));
    question->button(QMessageBox::Cancel)->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(inbox->clearBefore());
}

// Each form's link pushes the other within the sheet, under the same
// title; Back returns to the form below.
TEST_F(TelegramBusinessModelTest, TheFormsLinkWithinTheSheetsStack)
{
    auto* inbox = model().release();
    std::unique_ptr<QWidget> sheet(TelegramBusinessView::inSheet(inbox, [] {}, [] {}));
    ASSERT_NO_FATAL_FAILURE(showLoaded(*sheet, inbox));
    auto* pages = sheet->findChild<QStackedWidget*>(QStringLiteral("telegramBusiness.pages"));
    auto* back = sheet->findChild<QPushButton*>(QStringLiteral("telegramBusiness.back"));
    ASSERT_TRUE(pages && back);
    EXPECT_FALSE(back->isVisible());

    // The connection form reads the state only, hence a single reply before its link is clicked.
    server.enqueue(Response::json(200, cloudState));
    auto* link = sheet->findChild<QPushButton*>(QStringLiteral("telegramBusiness.connectionSettings"));
    ASSERT_TRUE(link);
    link->click();
    ASSERT_EQ(pages->count(), 2);
    auto* connection = qobject_cast<TelegramBusinessView*>(pages->currentWidget());
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->model()->settingsOnly());
    EXPECT_TRUE(back->isVisible());
    // The form's toggles are switches.
    ASSERT_TRUE(waitFor([&] { return connection->model()->state() && !connection->model()->busy(); }));
    QCoreApplication::processEvents();
    for (const char* name : {"telegramBusiness.cloudConsent", "telegramBusiness.autoParse"}) {
        auto* toggle = connection->findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_TRUE(toggle) << name;
        EXPECT_TRUE(toggle->property("zazorSwitch").toBool()) << name;
    }
    EXPECT_TRUE(sheet->findChildren<QDialog*>().isEmpty()) << "no sheet over the sheet";
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("sheet.title"))->text(), L10n::TelegramBusiness::title());

    // Back shows the inbox once more and makes it read its state and its page again.
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page({entry(1)}, std::nullopt)));
    back->click();
    EXPECT_EQ(pages->count(), 1);
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(qobject_cast<TelegramBusinessView*>(pages->currentWidget())->model()->settingsOnly());
    ASSERT_TRUE(waitFor([&] { return !inbox->busy(); }));
}

// Opening a created task from the sheet's own inbox closes the sheet; the
// inbox reached through the connection form's link opens the task without
// closing it.
TEST_F(TelegramBusinessModelTest, OnlyTheSheetsOwnInboxClosesItWhenATaskOpens)
{
    auto* inbox = model().release();
    // A copy of the common services with an openItem that notes the ids, so that opening can be
    // told apart from closing.
    TelegramBusinessEntryModel::Services services = entryServices();
    QStringList opened;
    services.openItem = [&opened](const QString& id) { opened << id; };
    int closed = 0;
    // The second argument is what closes the sheet. It only counts here, so the sheet stays usable
    // after the first task is opened and the test can go on.
    std::unique_ptr<QWidget> sheet(TelegramBusinessView::inSheet(inbox, [&closed] { ++closed; }, [] {}, services));
    ASSERT_NO_FATAL_FAILURE(showLoaded(*sheet, inbox));
    auto* pages = sheet->findChild<QStackedWidget*>(QStringLiteral("telegramBusiness.pages"));
    ASSERT_TRUE(pages);
    // The inbox on top opens its first row and, from it, a created task.
    auto openTask = [&](const QString& itemId) {
        auto* shown = qobject_cast<TelegramBusinessView*>(pages->currentWidget());
        ASSERT_TRUE(shown);
        QListWidget* list = shown->entryList();
        ASSERT_EQ(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        auto* entryView = qobject_cast<TelegramBusinessEntryView*>(pages->currentWidget());
        ASSERT_TRUE(entryView);
        runTask(entryView->model()->openCreated(itemId));
    };
    openTask(QStringLiteral("i1"));
    EXPECT_EQ(closed, 1);

    // Inbox, connection, inbox again: each link pushes onto the sheet's stack.
    auto follow = [&](const char* link, qsizetype requests) {
        server.enqueue(Response::json(200, cloudState));
        if (requests == 2)
            server.enqueue(Response::json(200, page({entry(1)}, std::nullopt)));
        // Read before the click, which may already send the first request.
        const qsizetype before = server.requestCount();
        // The search is limited to the top page, because forms of the same kind can lie below it
        // with buttons of the same name.
        auto* top = pages->currentWidget();
        auto* button = top->findChild<QPushButton*>(QString::fromLatin1(link));
        ASSERT_TRUE(button) << link;
        button->click();
        auto* pushed = qobject_cast<TelegramBusinessView*>(pages->currentWidget());
        ASSERT_TRUE(pushed);
        ASSERT_TRUE(waitFor([&] {
            return pushed->model()->state() && !pushed->model()->busy() && server.requestCount() == before + requests;
        }));
        QCoreApplication::processEvents();
    };
    // The entry page is still on the stack, as closing was only counted. Back removes it and
    // reloads the inbox before the links are followed.
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page({entry(1)}, std::nullopt)));
    sheet->findChild<QPushButton*>(QStringLiteral("telegramBusiness.back"))->click();
    ASSERT_EQ(pages->count(), 1);
    ASSERT_TRUE(waitFor([&] { return !inbox->busy() && server.requestCount() == 4; }));
    follow("telegramBusiness.connectionSettings", 1);
    follow("telegramBusiness.openInbox", 2);
    openTask(QStringLiteral("i2"));
    // The count stays at 1 although a second task was opened, while both ids appear in the list
    // below.
    EXPECT_EQ(closed, 1) << "the linked inbox leaves the sheet open";
    EXPECT_EQ(opened, (QStringList{QStringLiteral("i1"), QStringLiteral("i2")}));
}

// The connection form is made again on every change; a switch toggled
// from the keyboard keeps the keyboard, so Space toggles it back.
TEST_F(TelegramBusinessModelTest, ASwitchToggledWithSpaceKeepsTheKeyboard)
{
    auto* connection = model(true).release();
    TelegramBusinessView view(connection, [] {});
    server.enqueue(Response::json(200, cloudState));
    view.show();
    // Key focus is only given within the active window, so activation is requested and awaited
    // before setFocus().
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    ASSERT_TRUE(waitFor([&] { return connection->state() && !connection->busy(); }));
    QCoreApplication::processEvents();
    // Asks the application for the focused widget each time, since the switch clicked before may
    // have been replaced when the form was made again.
    auto focusedSwitch = [&] {
        return qobject_cast<QCheckBox*>(QApplication::focusWidget());
    };
    auto* cloud = view.findChild<QCheckBox*>(QStringLiteral("telegramBusiness.cloudConsent"));
    ASSERT_TRUE(cloud);
    cloud->setFocus();
    QTest::keyClick(cloud, Qt::Key_Space);
    EXPECT_FALSE(connection->cloud());
    ASSERT_TRUE(focusedSwitch());
    EXPECT_EQ(focusedSwitch()->objectName(), QStringLiteral("telegramBusiness.cloudConsent"));
    // Sent to the switch that has the focus now and not to the earlier pointer, which may be gone
    // after the first toggle.
    QTest::keyClick(focusedSwitch(), Qt::Key_Space);
    EXPECT_TRUE(connection->cloud());
    // Off and on again brings back the loaded value, so there is nothing left to save.
    EXPECT_FALSE(connection->showsSave());
}

// The failure line follows the last section, however tall the window.
TEST_F(TelegramBusinessModelTest, TheFailureLineFollowsTheLastSection)
{
    auto* connection = model(true).release();
    TelegramBusinessView view(connection, [] {});
    // Much taller than the form needs. If the spare height went between the sections and the
    // failure line, the gap measured below would show it.
    view.resize(600, 1200);
    server.enqueue(Response::json(500, "{}"));
    view.show();
    ASSERT_TRUE(waitFor([&] { return connection->failed() && !connection->busy(); }));
    QCoreApplication::processEvents();
    auto* failed = view.findChild<QLabel*>(QStringLiteral("telegramBusiness.failed"));
    auto* document = view.findChild<QWidget*>(QStringLiteral("telegramBusiness.document"));
    ASSERT_TRUE(failed && document);
    ASSERT_TRUE(failed->isVisible());
    // Distance from the lower edge of the sections to the upper edge of the line. It is held to
    // three medium spacings, so the line cannot drift to the bottom of the window.
    const int gap = failed->geometry().top() - document->geometry().bottom();
    EXPECT_LE(gap, 3 * int(Theme::Space::m));
}

// Shows a callback the events sent to an object without changing them.
class EventProbe : public QObject {
public:
    explicit EventProbe(std::function<void(QEvent*)> seen) : seen_(std::move(seen)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen_(event);
        // False lets the event go on to its receiver, so the view still handles its own hiding.
        return false;
    }

private:
    std::function<void(QEvent*)> seen_;
};

// Minimising the window is no leaving of the screen: a running on-device
// batch goes on. Leaving the screen stops it.
TEST_F(TelegramBusinessModelTest, MinimisingTheWindowLeavesTheBatchRunning)
{
    auto* inbox = model().release();
    TelegramBusinessView view(inbox, [] {});
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page(numbered(1, 2), std::nullopt)));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(waitFor([&] { return inbox->state() && !inbox->busy() && inbox->entries().size() == 2; }));
    // Shut after the first load and before the batch, so the first parse is pending while the
    // window is minimised.
    gate.emplace();
    const QByteArray saved = QJsonDocument(entry(1, "proposed").toJson().toObject()).toJson();
    // Two saves and then the reload, all queued in advance because the batch runs on by itself
    // once the gate opens.
    server.enqueue(Response::json(200, saved));
    server.enqueue(Response::json(200, saved));
    server.enqueue(Response::json(200, page(numbered(1, 2), std::nullopt)));
    // The returned task is not awaited. The batch starts at the call and continues from the event
    // loop.
    inbox->runBatch(true);
    ASSERT_TRUE(waitFor([&] { return parsed.size() == 1; }));
    bool minimised = false;
    // Minimising is reported to the widget as a Hide event, the same type that leaving the screen
    // gives. Waiting for it makes sure the case was really met before the batch is checked.
    EventProbe probe([&](QEvent* event) { minimised = minimised || event->type() == QEvent::Hide; });
    view.installEventFilter(&probe);
    view.showMinimized();
    ASSERT_TRUE(waitFor([&] { return minimised; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(inbox->stopBatch());
    // Opens the gate for good: the second message awaits the same outcome, finds it settled and is
    // parsed without a further step.
    gate->resolve(true);
    ASSERT_TRUE(waitFor([&] { return parsed.size() == 2 && inbox->batchTotal() == 0; }));
    EXPECT_EQ(inbox->batchPosition(), 2);

    // An explicit hide, unlike minimising, counts as leaving and must set the stop request.
    view.hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(inbox->stopBatch());
}

// A row shows the chat, the message on at most three lines and the status;
// a long message ends its third line with an ellipsis and a short one
// keeps its row low.
TEST_F(TelegramBusinessModelTest, ARowShowsTheMessageOnAtMostThreeLines)
{
    auto* inbox = model().release();
    TelegramBusinessView view(inbox, [] {});
    TelegramBusinessEntry longer = entry(2);
    // Forty repeats of 19 characters make 760, far more than three lines hold at this width.
    longer.source->text = QStringLiteral("buy bread and milk ").repeated(40);
    server.enqueue(Response::json(200, cloudState));
    server.enqueue(Response::json(200, page({entry(1), longer}, std::nullopt)));
    runTask(inbox->loadState());
    QCoreApplication::processEvents();
    QListWidget* list = view.entryList();
    ASSERT_EQ(list->count(), 2);
    list->resize(360, 400);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    // The height is left at 0 because only the width matters to the size hint, which wraps the
    // text to it.
    option.rect = QRect(0, 0, 360, 0);
    // The text width is the row's 360 less a medium spacing on either side. It has to match the
    // delegate's own margins, or the lines counted here would differ from those measured below.
    const int width = 360 - 2 * int(Theme::Space::m);
    auto shown = [&](int row) {
        return TelegramInboxRowDelegate::shownText(
            list->item(row)->data(TelegramInboxRowDelegate::textRole).toString(),
            TypeScale::font(TypeScale::Style::body).resolve(list->font()), width);
    };
    EXPECT_EQ(list->item(0)->data(TelegramInboxRowDelegate::chatRole).toString(), QStringLiteral("Chat"));
    EXPECT_EQ(shown(0), QStringLiteral("message 1"));
    // Two line breaks separate three lines.
    EXPECT_EQ(shown(1).count(u'\n'), 2);
    EXPECT_TRUE(shown(1).endsWith(QChar(0x2026)));
    QAbstractItemDelegate* rows = list->itemDelegate();
    const int low = rows->sizeHint(option, list->model()->index(0, 0)).height();
    const int high = rows->sizeHint(option, list->model()->index(1, 0)).height();
    // Three lines against one, so the rows differ by exactly two line heights. Everything else in
    // a row adds the same height to both.
    EXPECT_EQ(high - low, 2 * QFontMetrics(TypeScale::font(TypeScale::Style::body).resolve(list->font())).lineSpacing());
    // The whole message stays the row's text for screen readers.
    EXPECT_TRUE(list->item(1)->text().contains(longer.source->text));
}

}  // namespace telegram_business_model_test
