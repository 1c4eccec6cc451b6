/*
 * Works the search window as a user would, with key and mouse events, and checks the widgets it
 * then shows, found by their object names. The fixture gives it an account whose store holds one
 * island and two tasks; typed text goes through the view's SearchModel, so the manual clock must
 * pass the typing delay and the event loop must run before rows appear. Opening a row moves the
 * account's router and calls the dismiss callback, which here only counts. Questions go to an
 * assistant model whose answers the tests put in by hand.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/root/search/SearchModel.h"
#include "DozudOru/root/search/SearchView.h"
#include "ZazorKit/session/Session.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Search.h"
#include "store/sqlite/SqliteDatabase.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LanguageScope.h"

#include <QtCore/QDeadlineTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace search_view_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

// Holds what the view is built from. data and session must exist before the view, which is made
// from both, and the view must go before data.
class SearchViewTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<Session> session;
    std::unique_ptr<SearchView> view;
    int dismissed = 0;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()), defaults.get(),
            [this](ZazorClient::Auth) { return client(); }, clock);
        // The island's name holds the word "milk" as both tasks do, so a single search finds rows
        // of both kinds.
        Space island;
        island.id = QStringLiteral("s1");
        island.owner = SpaceOwner{QStringLiteral("user"), QStringLiteral("acc1")};
        island.kind = QStringLiteral("home");
        island.name = QStringLiteral("Milk farm");
        data->store().saveSpaces({island});
        store(QStringLiteral("i1"), QStringLiteral("Buy milk"), ItemStatus::open);
        store(QStringLiteral("i2"), QStringLiteral("Milk the cow"), ItemStatus::done);
        view = std::make_unique<SearchView>(*data, *session, [this] { ++dismissed; });
        view->resize(620, 600);
        view->show();
    }
    void TearDown() override
    {
        // The view is destroyed first, while the account data it was given still exists.
        view.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    // Writes a task straight to the account's store; called before the typing that should find it.
    // The island defaults to the "Milk farm" one.
    void store(const QString& id, const QString& title, ItemStatus status, const QString& spaceId = QStringLiteral("s1"))
    {
        Item item;
        item.id = id;
        item.spaceId = spaceId;
        item.title = title;
        item.status = status;
        item.createdBy = QStringLiteral("acc1");
        item.createdAt = item.updatedAt = clock.now();
        data->store().upsertItem(item);
    }

    // Null when the view has no such child, so tests use it both to reach a widget and to check
    // that one is absent.
    template <class T = QWidget> T* find(const QString& name) const { return view->findChild<T*>(name); }

    // Adds to the text already in the field rather than replacing it: "k" typed after "mil"
    // searches for "milk". The clock then passes the 150 ms delay and the loop runs until the
    // search ends. After five seconds it returns without failing, which leaves the failure to the
    // caller's own checks.
    void type(const QString& text)
    {
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("search.field")), text);
        clock.advance(150ms);
        const QDeadlineTimer deadline(5000);
        while (view->model()->isSearching() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

TEST_F(SearchViewTest, ABlankFieldShowsTheHintOnly)
{
    ASSERT_NE(view->model(), nullptr);
    // Where no window is active, no widget has the focus at all, so that case is accepted too.
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("search.field"))->hasFocus() || !QApplication::focusWidget());
    EXPECT_NE(find(QStringLiteral("search.empty")), nullptr);
    EXPECT_EQ(find(QStringLiteral("search.ask")), nullptr);
    // The clock is not moved: spaces alone must leave the hint in place with no delay to wait for.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("search.field")), QStringLiteral("   "));
    EXPECT_NE(find(QStringLiteral("search.empty")), nullptr);
}

TEST_F(SearchViewTest, FoundTasksAndIslandsOpenInTheMainWindow)
{
    type(QStringLiteral("milk"));
    ASSERT_NE(find(QStringLiteral("search.section.items")), nullptr);
    ASSERT_NE(find(QStringLiteral("search.item.i1")), nullptr);
    auto* done = find(QStringLiteral("search.item.i2"));
    ASSERT_NE(done, nullptr);
    // A done task is told apart by its struck-out title on screen.
    EXPECT_TRUE(done->findChild<QLabel*>(QStringLiteral("search.row.title"))->font().strikeOut());
    // A screen reader reads each row as its task, and whether it is done.
    EXPECT_EQ(done->accessibleName(), QStringLiteral("Milk the cow"));
    // The description puts the state before the island's name; an open task, as below, has the
    // island's name alone.
    EXPECT_EQ(done->accessibleDescription(), QStringLiteral("Done · Milk farm"));
    EXPECT_EQ(find(QStringLiteral("search.item.i1"))->accessibleDescription(), QStringLiteral("Milk farm"));
    EXPECT_EQ(find(QStringLiteral("search.space.s1"))->accessibleName(), QStringLiteral("Milk farm"));
    EXPECT_EQ(find(QStringLiteral("search.item.i1"))->findChild<QLabel*>(QStringLiteral("search.row.detail"))->text(),
              QStringLiteral("Milk farm"));
    ASSERT_NE(find(QStringLiteral("search.space.s1")), nullptr);

    QTest::mouseClick(find<QPushButton>(QStringLiteral("search.item.i1")), Qt::LeftButton);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(data->router().currentPath().last(), Route::item(QStringLiteral("i1")));

    // The dismiss callback does not destroy the view here, so a second row can be clicked in the
    // same window.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("search.space.s1")), Qt::LeftButton);
    EXPECT_EQ(data->router().currentPath().last(), Route::space(QStringLiteral("s1")));
}

TEST_F(SearchViewTest, NothingFoundAfterTheSearchEnds)
{
    type(QStringLiteral("zebra"));
    EXPECT_NE(find(QStringLiteral("search.noResults")), nullptr);
    EXPECT_NE(find(QStringLiteral("search.ask")), nullptr);
}

TEST_F(SearchViewTest, AFailedReadSaysSoAndTypingSearchesAgain)
{
    bool failing = true;
    // Only full-text steps fail, so the store's other statements still work while the search
    // cannot read.
    data->store().database().setStepHook([&](const QByteArray& sql) {
        if (failing && sql.contains("MATCH"))
            throw std::runtime_error("disk gone");
    });
    type(QStringLiteral("milk"));
    EXPECT_EQ(find(QStringLiteral("search.noResults")), nullptr);
    ASSERT_NE(find<QLabel>(QStringLiteral("search.failed")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("search.failed"))->text(), L10n::Search::failed());
    // The failed line is a line only: the results follow the typing.
    EXPECT_EQ(find(QStringLiteral("search.retry")), nullptr);
    for (QPushButton* button : view->findChildren<QPushButton*>())
        EXPECT_NE(button->text(), L10n::Common::retry()) << button->objectName().toStdString();

    failing = false;
    // Leaves "mil" in the field; the clock stands still until type() adds the "k", so the search
    // that runs is again for "milk".
    QTest::keyClick(find<QLineEdit>(QStringLiteral("search.field")), Qt::Key_Backspace);
    type(QStringLiteral("k"));
    // The hook refers to a local variable of this test, while the store lives on until TearDown,
    // so it is removed before the test returns.
    data->store().database().setStepHook({});
    EXPECT_EQ(find(QStringLiteral("search.failed")), nullptr);
    EXPECT_NE(find(QStringLiteral("search.item.i1")), nullptr);
}

// A task's row names its island as it is stored, the personal island
// included, whatever the interface language.
TEST_F(SearchViewTest, ATaskNamesItsIslandByItsStoredName)
{
    const LanguageScope russian(QStringLiteral("ru"));
    Space personal;
    personal.id = QStringLiteral("s2");
    personal.owner = SpaceOwner{QStringLiteral("user"), QStringLiteral("acc1")};
    personal.kind = QStringLiteral("home");
    personal.name = QStringLiteral("Personal");
    // The copy keeps the kind and the name and differs in id and owner alone, so the two rows can
    // be compared for the effect of the owner.
    Space circle = personal;
    circle.id = QStringLiteral("s3");
    circle.owner = SpaceOwner{QStringLiteral("circle"), QStringLiteral("c1")};
    data->store().saveSpaces({personal, circle});
    store(QStringLiteral("i3"), QStringLiteral("Read a book"), ItemStatus::open, personal.id);
    store(QStringLiteral("i4"), QStringLiteral("Read a book"), ItemStatus::open, circle.id);

    type(QStringLiteral("book"));
    // A missing row gives an empty string, so the comparison fails instead of the test crashing on
    // a null row.
    const auto detail = [&](const char* id) {
        QWidget* row = find(QString::fromLatin1(id));
        return row ? row->findChild<QLabel*>(QStringLiteral("search.row.detail"))->text() : QString();
    };
    EXPECT_EQ(detail("search.item.i3"), QStringLiteral("Personal"));
    EXPECT_EQ(detail("search.item.i4"), QStringLiteral("Personal"));
}

TEST_F(SearchViewTest, AQuestionGoesToTheAssistantAndItsChatCanBeContinued)
{
    type(QStringLiteral("milk"));
    QTest::keyClick(find<QLineEdit>(QStringLiteral("search.field")), Qt::Key_Return);
    EXPECT_EQ(view->assistant(), nullptr) << "not a question: the live search only";

    // The field now reads "milk?", and Return, which did nothing for "milk", makes the assistant
    // model and sends it the whole text.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("search.field")), QStringLiteral("?"));
    QTest::keyClick(find<QLineEdit>(QStringLiteral("search.field")), Qt::Key_Return);
    QCoreApplication::processEvents();
    AssistantModel* assistant = view->assistant();
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(view->asked(), QStringLiteral("milk?"));
    ASSERT_TRUE(assistant->lastInput().has_value());
    EXPECT_EQ(assistant->lastInput()->text, QStringLiteral("milk?"));
    EXPECT_FALSE(view->isAsking());

    // Puts the model in the state of an answer being written, without a server; the ask button is
    // then disabled and a direct call to ask() is ignored as well.
    assistant->setLive(AssistantModel::Live{QStringLiteral("milk?"), {}, std::nullopt});
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("search.ask"))->isEnabled());
    view->ask(QStringLiteral("another?"));
    EXPECT_EQ(view->assistant(), assistant) << "no second question while one is answered";

    // The answer has ended, so the button is enabled again once the chat and its messages are set.
    assistant->setLive(std::nullopt);
    const QDateTime at = QDateTime::currentDateTimeUtc();
    Components::Schemas::AiChat chat;
    chat.id = QStringLiteral("chat-9");
    chat.lastAt = at;
    chat.createdAt = at;
    assistant->setChat(chat);
    assistant->setMessages(
        {ChatMessage::make(QStringLiteral("m1"), chat.id, QStringLiteral("user"), QStringLiteral("milk?"), at),
         ChatMessage::make(QStringLiteral("m2"), chat.id, QStringLiteral("assistant"),
                           QStringLiteral("Fresh milk is best."), at)});
    // Of the two messages, the label shows the assistant's reply and not the user's question.
    EXPECT_EQ(find<QLabel>(QStringLiteral("search.answer"))->text(), QStringLiteral("Fresh milk is best."));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("search.ask"))->isEnabled());

    // Continuing hands the chat's id to the router and switches to its assistant tab. The count of
    // one also shows that asking did not dismiss the window.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("search.continue")), Qt::LeftButton);
    EXPECT_EQ(data->router().tab(), AppTab::ai);
    EXPECT_EQ(data->router().requestedAssistantChatId(), QStringLiteral("chat-9"));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(SearchViewTest, ClearingTheFieldHidesTheAnswerUntilTheNextText)
{
    type(QStringLiteral("why milk"));
    // Called directly, so the text needs no question mark, unlike a question sent with Return.
    view->ask(QStringLiteral("why milk"));
    QCoreApplication::processEvents();
    view->assistant()->setFailure(QStringLiteral("The assistant is busy"));
    EXPECT_NE(find(QStringLiteral("search.failure")), nullptr);

    find<QLineEdit>(QStringLiteral("search.field"))->clear();
    // The model's query is blanked directly too, so the check does not depend on how the field
    // reports clear().
    view->model()->setQuery(QString());
    EXPECT_EQ(find(QStringLiteral("search.failure")), nullptr);
    // Nothing is asked again: the failure is still held by the assistant model and comes back as
    // soon as the field has text, even a single letter.
    type(QStringLiteral("m"));
    EXPECT_NE(find(QStringLiteral("search.failure")), nullptr);
}

}  // namespace search_view_test
