/*
 * Drives the assistant's screen, composer, reply tasks, history sheet and chat view as real
 * widgets over scripted answers. AssistantScreenTest sets up the service and the shared AppData,
 * and derived fixtures add what their widget needs, such as a model or stored items. A test
 * changes the model, router or store, or presses a widget, then lets events run where needed
 * before it looks at widgets and recorded requests. Widgets are built on the model and the model
 * on the data, so teardown goes from the widget to the model, the data and the base fixture.
 */
#include "AppDataFixture.h"
#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "DozudOru/root/sync/SyncStatusPill.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/AssistantView.h"
#include "DozudOru/assistant/view/AssistantChatView.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/assistant/view/AssistantComposer.h"
#include "DozudOru/assistant/view/AssistantHistorySheet.h"
#include "DozudOru/assistant/view/ChatMessageRow.h"
#include "DozudOru/assistant/view/LiveAnswerView.h"
#include "DozudOru/assistant/view/ReplyTasksView.h"
#include "DozudOru/assistant/view/RollingLabel.h"
#include "DozudOru/root/motion/ScrollGlide.h"
#include "DozudOru/assistant/view/SymbolSwapButton.h"
#include "design-system/ui/Animations.h"
#include "DozudOru/root/motion/RiseIn.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "DozudOru/assistant/view/VovuvadoWakeCard.h"
#include "DozudOru/root/motion/RiseWindow.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "api/records/ItemDraft.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/assistant/view/VovuvadoLantern.h"
#include "DozudOru/assistant/view/VovuvadoHeader.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "design-system/ui/ActionMenu.h"
#include "DozudOru/talk/composer/TalkMessageInput.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "ZazorKit/tests/ScriptedLocalModel.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Talk.h"
#include "l10n/generated/Voice.h"
#include "design-system/ui/SheetHost.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <tuple>

namespace assistant_screen_test {

using app_data_fixture::AppDataTest;
using Components::Schemas::AiChat;

// Served as the status answer and also parsed directly by fixtures that set the status themselves.
// Other states are made by replacing the text "state":"ready" in it. That piece must keep its
// exact spelling, because a replace that finds nothing changes nothing and the test would go on
// with a ready assistant.
constexpr auto readyStatus =
    R"({"state":"ready","provider":"openai","model":"gpt-5","abilities":{"tools":true,"images":true,"pdf":true,"draw":false},)"
    R"("models":[{"provider":"openai","model":"gpt-5"}],"drawModels":[],"speechModels":[]})";

// The times count back from now, so a larger daysAgo gives an older chat. HistoryTest numbers its
// chats by their age in days, which puts "Chat 1" at the top of a newest-first list.
AiChat chat(const QString& id, const QString& title, int daysAgo = 0)
{
    AiChat made;
    made.id = id;
    made.title = title;
    made.origin = AiChat::OriginPayload::chat;
    made.lastAt = QDateTime::currentDateTimeUtc().addDays(-daysAgo);
    made.createdAt = made.lastAt;
    return made;
}

// Turns the world look on for a test and off again after it.
struct WorldLook {
    WorldLook() { PixelWorldSetting::setEnabled(true); }
    // Sets the look to off, not to what it was before, so two of these must not be nested: the
    // inner one would end the world look for the outer one as well.
    ~WorldLook() { PixelWorldSetting::setEnabled(false); }
};

// Gives the bare chat object. Callers splice it into an envelope with "messages" and "hasMore" to
// form the answer for an opened chat.
QByteArray chatJson(const AiChat& made)
{
    return QJsonDocument(made.toJson().toObject()).toJson(QJsonDocument::Compact);
}

// The default chat id is the one ChatViewTest opens on its model, so messages made without an id
// belong to that chat.
ChatMessage message(const QString& id, const QString& role, const QString& text, const QString& chatId = QStringLiteral("c1"))
{
    return ChatMessage::make(id, chatId, role, text, QDateTime::currentDateTimeUtc());
}

class AssistantScreenTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // These answers are in place before the data and any screen exist, so an early request
        // finds them. A test that needs other content answers the same route again, as HistoryTest
        // does with its list of chats.
        service.answer("GET /api/v1/me/ai/assistant", 200, readyStatus);
        service.answer("GET /api/v1/ai/chats", 200, R"({"items":[],"hasMore":false})");
        data = account();
    }

    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }

    ZazorClient serviceClient() { return client(); }

    // The ASSERT leaves this helper, not the test that called it. After a timeout the test is
    // marked as failed but goes on, so a caller about to use a pointer or an optional has to check
    // it again with an ASSERT of its own.
    static void waitUntil(const std::function<bool()>& done)
    {
        ASSERT_TRUE(QTest::qWaitFor(done, eventWaitMs));
    }

    std::unique_ptr<AssistantView> screen()
    {
        // The view gets a function that makes clients, not a client. The function captures the
        // fixture, so the view must be gone before the fixture is; held in a local variable of the
        // test, it is.
        auto view = std::make_unique<AssistantView>(*data, [this] { return serviceClient(); });
        view->resize(720, 640);
        return view;
    }
};

TEST_F(AssistantScreenTest, RouterRequestsAreServedOnceTheModelExists)
{
    service.answer("GET /api/v1/ai/chats/c7", 200,
                   QByteArray(R"({"chat":)") + chatJson(chat(QStringLiteral("c7"), QStringLiteral("Groceries")))
                       + R"(,"messages":[],"hasMore":false})");
    AppRouter& router = data->router();
    // Asked for before any view exists. The view makes its model when it is shown and not in its
    // constructor, so the request has to wait in the router across both steps.
    router.select(AppRouter::AssistantRequest::chat(QStringLiteral("c7")));
    auto view = screen();
    EXPECT_EQ(view->model(), nullptr);
    EXPECT_TRUE(router.assistantRequest().has_value()) << "kept until a model can serve it";

    view->show();
    waitUntil([&] { return view->model() && view->model()->chat().has_value(); });
    ASSERT_NE(view->model(), nullptr);
    EXPECT_FALSE(router.assistantRequest().has_value());
    ASSERT_TRUE(view->model()->chat().has_value());
    EXPECT_EQ(view->model()->chat()->id, QStringLiteral("c7"));
    EXPECT_EQ(view->title()->text(), QStringLiteral("Groceries"));
    // Taken as the base for the two checks that follow. A view that served the old request again
    // on any change of the router would raise the count after setShowsSearch().
    const int opened = service.count(QStringLiteral("GET /api/v1/ai/chats/c7"));
    router.setShowsSearch(true); // any other change of the router
    AppDataTest::settle();
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/ai/chats/c7")), opened) << "served once";

    // The other way to ask for a chat, by its id alone. The chat is already open, and still
    // exactly one more request must go out.
    router.setRequestedAssistantChatId(QStringLiteral("c7"));
    EXPECT_FALSE(router.requestedAssistantChatId().has_value()) << "cleared before the chat opens";
    waitUntil([&] { return service.count(QStringLiteral("GET /api/v1/ai/chats/c7")) > opened; });
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/ai/chats/c7")), opened + 1);

    router.select(AppRouter::AssistantRequest::newChat());
    AppDataTest::settle();
    EXPECT_FALSE(router.assistantRequest().has_value());
    EXPECT_FALSE(view->model()->chat().has_value());
    EXPECT_EQ(view->title()->text(), QStringLiteral("New chat"));

    // A draft from another screen starts a new chat and lands in the field.
    view->model()->setMessages({message(QStringLiteral("m1"), QStringLiteral("user"), QStringLiteral("old"))});
    // The old message set just before gives the empty list below its meaning: without it the check
    // would pass even if no new chat had been started.
    router.setAssistantDraft(QStringLiteral("Plan my Sunday"));
    AppDataTest::settle();
    EXPECT_FALSE(router.assistantDraft().has_value());
    EXPECT_TRUE(view->model()->messages().isEmpty());
    ASSERT_NE(view->chat(), nullptr);
    EXPECT_EQ(view->chat()->composer()->text(), QStringLiteral("Plan my Sunday"));

    // An open chat without a title shows its empty title, not "New chat".
    service.answer("GET /api/v1/ai/chats/c8", 200,
                   QByteArray(R"({"chat":)") + chatJson(chat(QStringLiteral("c8"), QString()))
                       + R"(,"messages":[],"hasMore":false})");
    router.select(AppRouter::AssistantRequest::chat(QStringLiteral("c8")));
    // No chat has been open since the request for a new one, so the first chat to appear here is
    // c8.
    waitUntil([&] { return view->model()->chat().has_value(); });
    EXPECT_EQ(view->title()->text(), QString());
}

TEST_F(AssistantScreenTest, ScreenMenuOpensSheetsAndTheRouterSettings)
{
    auto view = screen();
    view->show();
    waitUntil([&] { return view->model() != nullptr; });
    AppRouter& router = data->router();
    router.setTab(AppTab::ai);
    // Menu entries are taken by position, so a change in the menu's order means changing these
    // numbers too. The two entries lead to different places: Profile sets the router's settings,
    // while the AI settings belong to the view itself, and the check between them keeps the two
    // apart.
    view->menu().at(4).perform(); // Profile
    EXPECT_TRUE(router.showsSettings());
    EXPECT_FALSE(view->showsSettings());
    view->menu().at(2).perform(); // AI settings
    EXPECT_TRUE(view->showsSettings());
    view->backToToday();
    EXPECT_EQ(router.tab(), AppTab::today);
}

// Off line the capsule stands over the chat, and a click on it syncs; the
// screen reports itself under its route's template.
TEST_F(AssistantScreenTest, TheChatHasTheOffLineCapsuleAndReportsItsRoute)
{
    auto view = screen();
    EXPECT_EQ(TrackScreen::templateOf(view.get()), QStringLiteral("/ai"));
    view->show();
    auto* header = view->findChild<SyncStatusHeader*>();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->pill(), nullptr);
    EXPECT_FALSE(header->pill()->requiresConnection());
}

TEST_F(AssistantScreenTest, TheVoiceInboxChipShowsReadyCapturesAndAsksForTheirReview)
{
    auto view = screen();
    view->show();
    AppDataTest::settle();
    // isVisibleTo() asks whether the chip would show along with the view, so the answer does not
    // hang on whether the window itself has come on screen yet.
    EXPECT_FALSE(view->voiceChip()->isVisibleTo(view.get())) << "no ready capture, no chip";

    QList<VoiceInboxEntry> inbox;
    // Three of the five captures are ready, one is being parsed and one has failed. The chip must
    // therefore say 3; a 5 would mean that it counts the whole inbox.
    for (const auto state : {VoiceInboxEntry::State::ready, VoiceInboxEntry::State::parsing, VoiceInboxEntry::State::ready,
                             VoiceInboxEntry::State::failed, VoiceInboxEntry::State::ready})
        inbox.append(VoiceInboxEntry(QUuid::createUuid(), state));
    data->setVoiceInbox(inbox);
    AppDataTest::settle();
    ASSERT_TRUE(view->voiceChip()->isVisibleTo(view.get()));
    EXPECT_EQ(view->voiceChip()->shows(), VoiceInboxChip::Shows::review) << "the ready ones alone";
    const bool countsThree = [&] {
        for (const QLabel* label : view->voiceChip()->findChildren<QLabel*>())
            if (label->text() == L10n::Voice::inboxChip(3))
                return true;
        return false;
    }();
    EXPECT_TRUE(countsThree);

    // The request is a number that grows with every press and not a flag, so a second press can be
    // told from the first: before + 1, then before + 2.
    const qint64 before = data->router().voiceInboxRequest();
    QTest::keyClick(view->voiceChip(), Qt::Key_Return);
    QTest::keyClick(view->voiceChip(), Qt::Key_Enter);
    EXPECT_EQ(data->router().voiceInboxRequest(), before) << "Space presses the chip, Return does not";
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(view->voiceChip(), Qt::Key_Space);
        EXPECT_EQ(data->router().voiceInboxRequest(), before + press);
    }
}

// Puts a composer on a model whose status is set by hand, so that it starts with an assistant able
// to answer and no status check to wait for. Uploads are answered by a route that notes the file
// names in the order in which they arrive.
class ComposerTest : public AssistantScreenTest {
protected:
    std::unique_ptr<AssistantModel> model;
    std::unique_ptr<AssistantComposer> composer;
    QStringList uploadedNames;

    void SetUp() override
    {
        AssistantScreenTest::SetUp();
        model = std::make_unique<AssistantModel>(*data, serviceClient());
        model->setStatus(Components::Schemas::AiAssistantStatus::fromJson(QJsonDocument::fromJson(readyStatus).object()));
        model->setHasCheckedStatus(true);
        service.routes.insert(QStringLiteral("POST /api/v1/ai/files"), [this](const ZazorClient::Request& request) {
            const QByteArray body = request.body.value_or(QByteArray());
            // The marker filename=" is 10 characters long, so the name starts at at + 10 and runs
            // up to the next quote. From filename="photo-1.jpg" this takes photo-1.jpg.
            const int at = body.indexOf("filename=\"");
            const QByteArray name = body.mid(at + 10, body.indexOf('"', at + 10) - at - 10);
            uploadedNames.append(QString::fromUtf8(name));
            // The id is "f-" and the name, which is how the tests come to chips such as
            // assistant.file.f-notes.txt and to remove f-photo-2.jpg. The answer calls any upload
            // a JPEG image of 3 bytes, the text file included.
            const QByteArray file = R"({"id":"f-)" + name + R"(","name":")" + name
                                    + R"(","mime":"image/jpeg","kind":"image","size":3})";
            return ZazorClient::Response{200, file};
        });
        composer = std::make_unique<AssistantComposer>(*model, *data, [this] { return serviceClient(); });
    }
    void TearDown() override
    {
        composer.reset();
        model.reset();
        AssistantScreenTest::TearDown();
    }

    QToolButton* button(const char* name) const
    {
        return composer->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // QImage::save() picks the format from the ending of the name, so a .png name yields a real
    // picture that can be decoded, unlike the words another test writes under the name p3.png.
    void writeImage(const QString& name)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(folder.filePath(name));
    }
};

TEST_F(ComposerTest, SendIsOfferedAndEnabledByWhatIsTyped)
{
    using Control = AssistantComposerRules::Control;
    EXPECT_EQ(composer->control(), Control::voice);
    composer->setText(QStringLiteral("   "));
    EXPECT_EQ(composer->control(), Control::send);
    EXPECT_FALSE(button("assistant.send")->isEnabled());
    composer->setText(QStringLiteral("What is stuck?"));
    EXPECT_TRUE(button("assistant.send")->isEnabled());

    // Setting the live answer directly is enough to make the composer see one under way. The text
    // that could be sent a moment ago is now refused, and send() is called directly as well,
    // because that call does not pass through the disabled button.
    model->setLive(AssistantModel::Live{QStringLiteral("earlier"), {}, std::nullopt});
    EXPECT_FALSE(button("assistant.send")->isEnabled()) << "one answer at a time";
    composer->send();
    EXPECT_EQ(composer->text(), QStringLiteral("What is stuck?")) << "a refused message stays in the field";

    model->setLive(std::nullopt);
    composer->send();
    EXPECT_TRUE(composer->text().isEmpty()) << "the model took it";
}

// Only the send button sends, and only a chip's cross removes its file.
TEST_F(ComposerTest, ReturnMakesANewLineAndOnlyAChipsCrossRemovesItsFile)
{
    composer->setText(QStringLiteral("Plan"));
    // New lines go in at the cursor, so it is moved behind the text first; at the start of the
    // field they would come before "Plan". Both keys are tried below, since the Enter of the
    // number pad is a key code of its own.
    composer->input()->moveCursor(QTextCursor::End);
    QTest::keyClick(composer->input(), Qt::Key_Return);
    QTest::keyClick(composer->input(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(composer->text(), QStringLiteral("Plan\n\n"));
    EXPECT_TRUE(model->messages().isEmpty()) << "nothing was sent";
    // The field grows to six lines and no further.
    const auto height = [this](const char* text) {
        composer->setText(QString::fromLatin1(text));
        return composer->input()->sizeHint().height();
    };
    const int five = height("1\n2\n3\n4\n5");
    const int six = height("1\n2\n3\n4\n5\n6");
    // Shows that the field grows at all. Without this, a field of fixed height would pass the
    // comparison of eight lines with six.
    EXPECT_GT(six, five);
    EXPECT_EQ(height("1\n2\n3\n4\n5\n6\n7\n8"), six);
    composer->setText(QString());

    folder.writeFile(QStringLiteral("notes.txt"), "some notes");
    composer->attachFile(folder.filePath(QStringLiteral("notes.txt")));
    waitUntil([&] { return composer->files().size() == 1; });
    const QString chip = QStringLiteral("assistant.file.f-notes.txt");
    auto* name = composer->findChild<QLabel*>(chip + QStringLiteral(".name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("notes.txt"));
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(composer->files().size(), 1) << "the name is no button";
    auto* cross = composer->findChild<QToolButton*>(chip + QStringLiteral(".remove"));
    ASSERT_NE(cross, nullptr);
    EXPECT_FALSE(cross->accessibleName().isEmpty());
    cross->click();
    EXPECT_TRUE(composer->files().isEmpty());
}

// The field's focus alone turns the microphone into a (disabled) Send and
// back: nothing else needs to redraw the composer.
TEST_F(ComposerTest, FocusingTheEmptyFieldOffersSendAndLeavingItTheMicrophone)
{
    QWidget other;
    auto* outside = new QLineEdit(&other);
    composer->setParent(&other);
    // The fixture owns the composer: it leaves the window before the window goes.
    const auto giveBack = qScopeGuard([this] { composer->setParent(nullptr); });
    auto* layout = new QVBoxLayout(&other);
    layout->addWidget(composer.get());
    layout->addWidget(outside);
    other.show();
    other.activateWindow();
    // A widget has the keyboard focus only in the active window, so the hasFocus() checks below
    // could not succeed before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, eventWaitMs));
    outside->setFocus();
    waitUntil([&] { return outside->hasFocus(); });
    ASSERT_TRUE(button("assistant.voice")->isVisible());

    composer->input()->setFocus();
    waitUntil([&] { return composer->input()->hasFocus(); });
    EXPECT_TRUE(button("assistant.send")->isVisible());
    EXPECT_FALSE(button("assistant.send")->isEnabled());
    EXPECT_FALSE(button("assistant.voice")->isVisible());

    outside->setFocus();
    waitUntil([&] { return outside->hasFocus(); });
    EXPECT_TRUE(button("assistant.voice")->isVisible()) << "voice capture can be opened again";
    EXPECT_FALSE(button("assistant.send")->isVisible());
}

TEST_F(ComposerTest, PhotosUploadInOrderAtMostFiveAndAFailureKeepsTheRest)
{
    // The service holds its answers, so that the batch is seen under way.
    service.gate = SharedOutcome<bool>();
    QStringList paths;
    for (int i = 1; i <= 6; ++i) {
        const QString name = QStringLiteral("p%1.png").arg(i);
        // The third file has a picture's name but no picture in it, so it fails before an upload:
        // the service gets no request for it. It lies in the middle to show that the files after
        // it still go up.
        if (i == 3)
            folder.writeFile(name, "not a picture");
        else
            writeImage(name);
        paths.append(folder.filePath(name));
    }
    composer->attachPhotos(paths);
    EXPECT_EQ(composer->voiceNotice(), L10n::Talk::attachmentLimit(5)) << "the sixth is left out, and that is said";
    EXPECT_TRUE(composer->isUploading());
    EXPECT_FALSE(button("assistant.send")->isEnabled());
    EXPECT_FALSE(button("assistant.attach")->isEnabled()) << "no second batch meanwhile";
    service.gate->resolve(true);
    service.gate.reset();
    waitUntil([&] { return !composer->isUploading(); });
    // The number in the name is the place in the batch, not a count of successes. p3 fails, yet p4
    // is still sent as photo-4.jpg. p6 was cut off before the batch began and has no name here.
    EXPECT_EQ(uploadedNames, (QStringList{QStringLiteral("photo-1.jpg"), QStringLiteral("photo-2.jpg"),
                                          QStringLiteral("photo-4.jpg"), QStringLiteral("photo-5.jpg")}));
    EXPECT_EQ(composer->files().size(), 4);
    // The notice about the limit of five has given way to the one about the failed photo; there is
    // a single notice line for both.
    EXPECT_EQ(composer->voiceNotice(), L10n::Assistant::failed());

    composer->remove(QStringLiteral("f-photo-2.jpg"));
    EXPECT_EQ(composer->files().size(), 3);
    // Files alone can be sent; sending clears them.
    EXPECT_TRUE(button("assistant.send")->isEnabled());
    composer->send();
    EXPECT_TRUE(composer->files().isEmpty());
}

TEST_F(ComposerTest, UnsentInputReturnsWithoutOverwritingTypedText)
{
    AssistantRetry::Input unsent;
    unsent.text = QStringLiteral("lost question");
    unsent.requestId = QStringLiteral("r1");
    // The field is empty, so it takes the unsent text at once. Further down it holds typed text,
    // which stays, and the newer unsent input waits in the model until the field has been emptied
    // and is shown again.
    model->setUnsentInput(unsent);
    EXPECT_EQ(composer->text(), QStringLiteral("lost question"));

    composer->setText(QStringLiteral("typed"));
    unsent.text = QStringLiteral("another");
    model->setUnsentInput(unsent);
    EXPECT_EQ(composer->text(), QStringLiteral("typed"));

    // Each time the composer comes on screen, an emptied field takes the
    // unsent input back.
    for (int shown = 0; shown < 2; ++shown) {
        // The field is emptied before it is hidden, so the text found afterwards must come from
        // the model. The second pass shows that taking the input back does not use it up:
        // "another" returns again.
        composer->setText(QString());
        composer->hide();
        composer->show();
        EXPECT_EQ(composer->text(), QStringLiteral("another")) << shown;
    }
}

// The capture sheet is opened as a voice message on the service's route and
// as dictation on any other; a voice message goes out with its recording and
// without the field's text or files.
TEST_F(ComposerTest, VoiceIsSentAsAMessageOnTheServiceRouteAndDictatedOtherwise)
{
    VoiceCaptureSheet::SendVoice send;
    std::function<void(QString)> use;
    // A QPointer turns null when its widget is deleted, so the test can refer to the sheet without
    // owning it.
    QPointer<QWidget> sheet;
    // Puts a bare widget in the place of the capture sheet and keeps the two callbacks the
    // composer hands over, which the test then calls as the sheet would. The first sends a voice
    // message and reports whether it was taken; it is empty when only dictation is possible. The
    // second receives a transcript for the field.
    composer->setCaptureSheet([&](VoiceCaptureSheet::SendVoice givenSend, std::function<void(QString)> givenUse) {
        send = std::move(givenSend);
        use = std::move(givenUse);
        sheet = new QWidget;
        return sheet.data();
    });
    composer->setText(QStringLiteral("typed"));
    const QByteArray recording("RIFF-take");

    // Refused while an answer runs: the sheet keeps its recording.
    composer->openVoiceCapture();
    ASSERT_TRUE(send);
    model->setLive(AssistantModel::Live{QStringLiteral("earlier"), {}, std::nullopt});
    EXPECT_FALSE(send(QStringLiteral("Call mum"), recording));
    model->setLive(std::nullopt);

    EXPECT_TRUE(send(QStringLiteral("Call mum"), recording));
    EXPECT_EQ(model->pendingVoice(), recording);
    ASSERT_TRUE(model->lastInput().has_value());
    EXPECT_EQ(model->lastInput()->text, QStringLiteral("Call mum"));
    EXPECT_EQ(composer->text(), QStringLiteral("typed")) << "the field is not sent with it";
    // The message taken above started an answer. It is ended here, so that the dictation part
    // begins with no answer under way.
    model->cancel();
    SheetHost::dismissSheet(sheet); // the sheet closes itself once its message is taken

    // Without the service's route the transcript goes into the field.
    model->setStatus(std::nullopt);
    composer->openVoiceCapture();
    EXPECT_FALSE(composer->sendsVoice());
    ASSERT_FALSE(send);
    use(QStringLiteral("and milk"));
    // The transcript is added behind the typed text with one space between them and does not
    // replace it.
    EXPECT_EQ(composer->text(), QStringLiteral("typed and milk"));
}

TEST_F(ComposerTest, TheWorldLookFollowsTheSettingWithOnePrimaryButton)
{
    // The composer is not on screen in this test, so isVisible() would be false for both buttons.
    // isHidden() tells whether a button itself has been hidden and so can still tell them apart.
    const auto shown = [this](const char* name) { return !button(name)->isHidden(); };
    auto* chip = composer->findChild<QWidget*>(QStringLiteral("assistant.modelChip"));
    EXPECT_FALSE(chip->isHidden());
    {
        // The braces end the world look before the last two checks. These therefore see the same
        // composer, with the same chip, go back to the plain look without being built again.
        const WorldLook world;
        EXPECT_TRUE(chip->isHidden()) << "the world look has no model chip";
        EXPECT_EQ(composer->input()->placeholderText(), QStringLiteral("Say or ask"));
        EXPECT_TRUE(shown("assistant.voice"));
        composer->setText(QStringLiteral("  \n"));
        EXPECT_TRUE(shown("assistant.voice")) << "white space is nothing to send";
        EXPECT_FALSE(shown("assistant.send"));
        composer->setText(QStringLiteral("Plan my week"));
        EXPECT_TRUE(shown("assistant.send"));
        EXPECT_FALSE(shown("assistant.voice"));
        button("assistant.send")->click();
        EXPECT_TRUE(composer->text().isEmpty()) << "the primary button sent it";
    }
    EXPECT_FALSE(chip->isHidden()) << "switched back at once";
    EXPECT_EQ(composer->input()->placeholderText(), QStringLiteral("Write or attach a file"));
}

// The store knows two spaces, home and work, and one item, t2 on work. The tasks made by task()
// are what a reply claims, and they may name an item or a space that is not stored, or a space
// other than the item's own. The tests below use these differences.
class ReplyTasksTest : public AssistantScreenTest {
protected:
    using Task = ReplyTasksView::Task;

    void SetUp() override
    {
        AssistantScreenTest::SetUp();
        QList<Space> spaces;
        for (const auto& [id, name] : {std::pair{"home", "Home"}, std::pair{"work", "Work"}}) {
            Space space = *IslandsKit::sampleSpace(QString::fromLatin1(id), QStringLiteral("personal"));
            space.name = QString::fromLatin1(name);
            spaces.append(space);
        }
        data->store().saveSpaces(spaces);
        store(QStringLiteral("t2"), QStringLiteral("work"), QStringLiteral("Send the report"));
    }

    void store(const QString& id, const QString& spaceId, const QString& title)
    {
        Item item;
        item.id = id;
        item.spaceId = spaceId;
        item.title = title;
        item.createdBy = QStringLiteral("acc1");
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        data->store().upsertItem(item);
    }

    static Task task(const QString& id, const QString& spaceId)
    {
        Task made;
        made.id = id;
        made.title = id;
        made.spaceId = spaceId;
        made.status = Task::StatusPayload::open;
        return made;
    }
};

TEST_F(ReplyTasksTest, TheWorldLookGathersTasksUnderTheirIslandsAndShowsTheFirst)
{
    // The first appearance sets an island's place and later ones add nothing: a, b, a, c, b gives
    // a, b, c.
    EXPECT_EQ(ReplyTasksView::islandOrder({"a", "b", "a", "c", "b"}), (QStringList{"a", "b", "c"}));

    const WorldLook world;
    // The stored item of t2 lives on "work", whatever the reply says.
    ReplyTasksView view(*data, {task("t1", "home"), task("t2", "home"), task("t3", "gone"), task("t4", "home")},
                        [](Route) {});
    // The dot after "island" in the pattern keeps the islandName labels inside the sections out of
    // the result.
    const auto sections = view.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^assistant\\.replyTasks\\.island\\.")));
    QStringList order;
    // Split at its dots, assistant.replyTasks.island.home has the id in field 3, counting from 0,
    // so "home" is left.
    for (QWidget* section : sections)
        order.append(section->objectName().section(QLatin1Char('.'), 3));
    // t1 brings home, t2 brings work because its stored item lies there, and t3 brings gone. t4 is
    // on home again and opens no further section.
    EXPECT_EQ(order, (QStringList{"home", "work", "gone"}));
    // Each section rises in with its place among the islands.
    const auto riseIndex = [](const QWidget* widget) {
        const auto* rise = widget ? widget->findChild<RiseIn*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        return rise ? rise->index() : -1;
    };
    for (qsizetype i = 0; i < sections.size(); ++i)
        EXPECT_EQ(riseIndex(sections.at(i)), i) << order.at(i).toStdString();
    EXPECT_NE(RiseWindow::enclosing(sections.first()), nullptr) << "within the reply's own rise window";
    QWidget* home = view.findChild<QWidget*>(QStringLiteral("assistant.replyTasks.island.home"));
    EXPECT_NE(home->findChild<QWidget*>(QStringLiteral("assistant.replyTask.t4")), nullptr)
        << "a later task of the same island joins its section";
    QWidget* gone = view.findChild<QWidget*>(QStringLiteral("assistant.replyTasks.island.gone"));
    // No stored space has the id "gone", so there is no name to show. The section still appears,
    // with a dash for its heading, and its task is not lost.
    EXPECT_EQ(gone->findChild<QLabel*>(QStringLiteral("assistant.replyTasks.islandName"))->text(), QStringLiteral("—"));

    auto* show = view.findChild<QAbstractButton*>(QStringLiteral("assistant.replyTasks.showOnIslands"));
    ASSERT_NE(show, nullptr);
    PressGuard::reset();
    show->click();
    // The button leads to the first island of the order above, and it has to switch the tab as
    // well.
    EXPECT_EQ(data->router().worldSpaceId(), std::optional<QString>(QStringLiteral("home")));
    EXPECT_EQ(data->router().tab(), AppTab::spaces);

    // Turned off by hand while the WorldLook is still alive, so that the existing view can be seen
    // changing over. The WorldLook turns it off once more at the end, which alters nothing.
    PixelWorldSetting::setEnabled(false);
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("assistant.replyTasks.showOnIslands")), nullptr)
        << "the plain look has one line per task and no button";
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("assistant.replyTask.t3")), nullptr);
    // Each plain line rises in with its position among the tasks.
    EXPECT_EQ(riseIndex(view.findChild<QWidget*>(QStringLiteral("assistant.replyTask.t1"))), 0);
    EXPECT_EQ(riseIndex(view.findChild<QWidget*>(QStringLiteral("assistant.replyTask.t3"))), 2);
}

// A due date carries its year; the time follows only when the date has one.
TEST_F(ReplyTasksTest, ADueTextNamesTheYearAndTheTimeOnlyWhenItHasOne)
{
    const L10n::Formatter formatter;
    const QDateTime timed(QDate(2027, 3, 1), QTime(14, 30));
    // A due time of 23:59 counts as a date without a time. The text expected for this one
    // therefore ends with the date, though the QDateTime holds an hour and a minute.
    const QDateTime allDay(QDate(2028, 5, 2), QTime(23, 59));
    for (const auto& [id, due, expected] :
         {std::tuple{"t6", timed, formatter.dayMonthYear(QDate(2027, 3, 1), L10n::Formatter::Length::abbreviated)
                                      + QStringLiteral(", ") + formatter.time(timed)},
          std::tuple{"t7", allDay, formatter.dayMonthYear(QDate(2028, 5, 2), L10n::Formatter::Length::abbreviated)}}) {
        store(QString::fromLatin1(id), QStringLiteral("home"), QStringLiteral("Renew the passport"));
        // C++17 does not let a lambda capture a structured binding, so the value is copied into a
        // plain variable first.
        const QDateTime when = due;
        // store() writes the item without a due date. modified() then returns a changed copy,
        // which has to be written again for the store to have the date.
        data->store().upsertItem(data->store().item(QString::fromLatin1(id))->modified([when](ItemDraft& draft) {
            draft.dueAt = when;
        }));
        ReplyTasksView view(*data, {task(QString::fromLatin1(id), "home")}, [](Route) {});
        const auto* label = view.findChild<QLabel*>(QStringLiteral("assistant.replyTask.subtitle"));
        ASSERT_NE(label, nullptr) << id;
        // The island's name comes before the date in the subtitle, so only the end is compared.
        EXPECT_TRUE(label->text().endsWith(expected)) << id << " " << label->text().toStdString();
        // The expected text is made by the formatter itself, so it is checked for the year on its
        // own. Otherwise a date without a year on both sides would go unnoticed.
        EXPECT_TRUE(expected.contains(QString::number(due.date().year()))) << id;
    }
}

// A line with neither an island nor a due date keeps no empty subtitle
// under its title, which so stands level with the tick.
TEST_F(ReplyTasksTest, ALineWithoutASubtitleKeepsNoRoomForIt)
{
    ReplyTasksView view(*data, {task("t9", "gone"), task("t2", "work")}, [](Route) {});
    view.resize(420, 200);
    view.show();
    // The visibility and the positions read below need a window that has really been shown and
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const auto& [id, shows] : {std::pair{"t9", false}, std::pair{"t2", true}}) {
        QWidget* line = view.findChild<QWidget*>(QStringLiteral("assistant.replyTask.") + QString::fromLatin1(id));
        ASSERT_NE(line, nullptr) << id;
        const auto* title = line->findChild<QLabel*>(QStringLiteral("assistant.replyTask.title"));
        const auto* subtitle = line->findChild<QLabel*>(QStringLiteral("assistant.replyTask.subtitle"));
        const auto* check = line->findChild<QWidget*>(QStringLiteral("assistant.replyTask.check"));
        ASSERT_TRUE(title && subtitle && check) << id;
        EXPECT_EQ(subtitle->isVisible(), shows) << id;
        if (shows)
            continue;
        // Either centre is given in its widget's own coordinates, so both are mapped to the line
        // before they are compared. A hidden subtitle that still took up room would push the title
        // up and away from the middle of the tick; 2 pixels of difference are let through.
        const int titleMiddle = title->mapTo(line, title->rect().center()).y();
        const int checkMiddle = check->mapTo(line, check->rect().center()).y();
        EXPECT_LE(std::abs(titleMiddle - checkMiddle), 2) << id;
    }
}

// A change of a stored task moves within its line, which stays: the tick's
// symbol is replaced in motion, the title turns done on its spring and a new
// due date rolls into the subtitle.
TEST_F(ReplyTasksTest, ALineChangesInPlaceAndInMotion)
{
    // The guard turns motion off again even when an ASSERT leaves the test early; otherwise the
    // tests after it would run with animations on.
    Animations::setEnabled(true);
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    ReplyTasksView view(*data, {task("t2", "work")}, [](Route) {});
    view.resize(420, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QWidget* line = view.findChild<QWidget*>(QStringLiteral("assistant.replyTask.t2"));
    ASSERT_NE(line, nullptr);
    auto* check = line->findChild<SymbolSwapButton*>(QStringLiteral("assistant.replyTask.check"));
    auto* title = line->findChild<QLabel*>(QStringLiteral("assistant.replyTask.title"));
    auto* subtitle = line->findChild<RollingLabel*>(QStringLiteral("assistant.replyTask.subtitle"));
    ASSERT_TRUE(check && title && subtitle);
    EXPECT_FALSE(title->font().strikeOut());

    // Ticks the one task in the view. What follows is an order in time: the symbol starts to swap
    // and "done" is set at once, the title's font is struck only at the end, and in between a
    // separate strike widget fades in over it.
    view.tick(0);
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("assistant.replyTask.t2")), line) << "the line stays";
    EXPECT_TRUE(check->swapping());
    EXPECT_TRUE(check->property("done").toBool());
    EXPECT_FALSE(title->font().strikeOut()) << "the done look comes on its spring";
    // The strike fades in over the title on the way, rather than coming at once.
    auto* strike = title->findChild<QWidget*>(QStringLiteral("assistant.replyTask.strike"));
    ASSERT_NE(strike, nullptr);
    // Ends at whichever comes first, the fading strike or the struck font, and the next check then
    // demands that it was the strike. With a wait for the strike alone, a title struck at once
    // would show up only as a timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return strike->isVisible() || title->font().strikeOut(); }, eventWaitMs));
    EXPECT_FALSE(title->font().strikeOut()) << "partway the strike is the fading one";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !check->swapping() && title->font().strikeOut(); }, eventWaitMs));
    EXPECT_FALSE(strike->isVisible()) << "at rest the title is struck itself";

    const Item stored = *data->store().item(QStringLiteral("t2"));
    data->store().upsertItem(stored.modified([](ItemDraft& draft) { draft.dueAt = QDateTime(QDate(2027, 3, 1), QTime(23, 59)); }));
    // The item was written straight to the store, so the signal is sent by hand to make the view
    // read it again.
    Q_EMIT data->changed();
    // The same label as before, so the subtitle was changed and not built anew. While it rolls,
    // its text() already gives the new words.
    EXPECT_EQ(view.findChild<RollingLabel*>(QStringLiteral("assistant.replyTask.subtitle")), subtitle);
    EXPECT_TRUE(subtitle->rolling());
    EXPECT_TRUE(subtitle->text().startsWith(QStringLiteral("Work · "))) << subtitle->text().toStdString();
}

// A due text rolls only its changed figures: what the old and new texts
// share at their start and end stays, and the two never overlap.
TEST(RollingLabelTest, KeepsTheSharedStartAndEndStill)
{
    struct Case {
        const char* before;
        const char* after;
        RollingLabel::Shared shared;
    };
    // The pair holds the counts of characters kept at the start and at the end. "Work · 12 Mar"
    // and "Work · 13 Mar" share "Work · 1", which is 8, and " Mar", which is 4. For "11" and "111"
    // the start takes both characters of the shorter text, so nothing is left for the end and the
    // result is 2 and 0, not 2 and 2.
    const Case cases[] = {
        {"Work · 12 Mar", "Work · 13 Mar", {8, 4}},
        {"Work · 9 Mar", "Work · 10 Mar", {7, 4}},
        {"1 Mar", "1 Mar, 10:00", {5, 0}},
        {"11", "111", {2, 0}},
        {"aaa", "aa", {2, 0}},
        {"", "1 Mar", {0, 0}},
        {"Home", "Work", {0, 0}},
    };
    // The texts have to be read as UTF-8. The middle dot is two bytes there, and read as Latin-1
    // it would count as two characters and shift the numbers at the start by one.
    for (const Case& c : cases)
        EXPECT_EQ(RollingLabel::shared(QString::fromUtf8(c.before), QString::fromUtf8(c.after)), c.shared)
            << c.before << " -> " << c.after;
}

// A tick completes or reopens the stored item, with the energy origin at the
// check only when it completes; a task not stored here does nothing; a
// repeating task shows done at once and completes after its pause, a second
// tick meanwhile changing nothing. The title opens the task.
TEST_F(ReplyTasksTest, TicksCompleteOrReopenTheStoredTaskAndTheTitleOpensIt)
{
    // Reads a fresh copy from the store at every call, so a check after a tick sees the new state.
    // The optional is not checked, so the id must be stored; t1 is not, and is asked about through
    // completions() alone.
    const auto item = [this](const char* id) { return *data->store().item(QString::fromLatin1(id)); };
    // The completions queued for an item, "done" or not, in their order.
    const auto completions = [this](const char* id) {
        // An empty list means that nothing was queued. The lists are compared whole, so a
        // completion queued twice would fail as well as one with the wrong value.
        QList<bool> done;
        for (const QJsonObject& body : outbox(*data)) {
            if (body.value("itemId").toString() == QLatin1String(id) && body.value("op").toString() == u"complete")
                done.append(body.value("done").toBool());
        }
        return done;
    };
    store(QStringLiteral("t3"), QStringLiteral("home"), QStringLiteral("Water the plants"));
    // The status goes straight into the store without a queued operation. The single false
    // expected for t3 further down is therefore the work of the tick.
    data->store().upsertItem(item("t3").modified([](ItemDraft& draft) { draft.status = ItemStatus::done; }));
    store(QStringLiteral("t5"), QStringLiteral("home"), QStringLiteral("Take the bins out"));
    // A Recurrence with nothing set is enough to make t5 a repeating task.
    data->store().upsertItem(item("t5").modified([](ItemDraft& draft) { draft.recurrence = Recurrence{}; }));
    QList<Route> opened;
    // tick() takes the position in this list: 0 is t1, which is not stored, 1 is t2, still open, 2
    // is t3, already done, and 3 is t5, which repeats.
    ReplyTasksView view(*data, {task("t1", "home"), task("t2", "work"), task("t3", "home"), task("t5", "home")},
                        [&opened](Route route) { opened.append(route); });
    view.resize(420, 320);
    view.show();
    QCoreApplication::processEvents();

    // The ticks are given an EnergyFlight of their own where the origin matters. With a shared
    // one, an origin left by an earlier tick would spoil the checks that expect none.
    EnergyFlight flight;
    view.setEnergyFlight(&flight);
    view.tick(0);
    EXPECT_FALSE(flight.origin()) << "not stored here: nothing to tick";
    EXPECT_TRUE(completions("t1").isEmpty());

    view.tick(1);
    EXPECT_EQ(item("t2").status, ItemStatus::done);
    EXPECT_EQ(completions("t2"), QList<bool>{true});
    ASSERT_TRUE(flight.origin()) << "the energy flies from the check";

    EnergyFlight reopening;
    view.setEnergyFlight(&reopening);
    view.tick(2);
    EXPECT_EQ(item("t3").status, ItemStatus::open);
    EXPECT_EQ(completions("t3"), QList<bool>{false});
    EXPECT_FALSE(reopening.origin()) << "reopening earns nothing";

    EnergyFlight repeating;
    view.setEnergyFlight(&repeating);
    view.tick(3);
    EXPECT_TRUE(data->ticking().contains(QStringLiteral("t5")));
    EXPECT_TRUE(data->showsDone(item("t5")));
    EXPECT_TRUE(completions("t5").isEmpty()) << "the completion waits for its pause";
    EXPECT_TRUE(repeating.origin());
    EnergyFlight again;
    view.setEnergyFlight(&again);
    // t5 is still in its pause here. The second tick must neither start another flight nor queue
    // another completion, which the list of exactly one entry confirms after the pause.
    view.tick(3);
    EXPECT_FALSE(again.origin());
    // The fixture's clock is moved by hand, so the pause runs out without real waiting. By 850
    // milliseconds the completion has been queued and t5 is no longer ticking.
    clock.advance(std::chrono::milliseconds(850));
    EXPECT_FALSE(data->ticking().contains(QStringLiteral("t5")));
    EXPECT_EQ(completions("t5"), QList<bool>{true}) << "completed once";

    QWidget* row = view.findChild<QWidget*>(QStringLiteral("assistant.replyTask.t2"));
    ASSERT_NE(row, nullptr);
    PressGuard::reset();
    row->findChild<QAbstractButton*>(QStringLiteral("assistant.replyTask.open"))->click();
    EXPECT_EQ(opened, QList<Route>{Route::item(QStringLiteral("t2"))});
}

// Gives the model a service with three chats, one to three days old, that says there are more. The
// sheet is left to the tests, which need it in different sizes and looks.
class HistoryTest : public AssistantScreenTest {
protected:
    std::unique_ptr<AssistantModel> model;

    void SetUp() override
    {
        AssistantScreenTest::SetUp();
        QJsonArray items;
        for (int i = 1; i <= 3; ++i)
            items.append(chat(QStringLiteral("c%1").arg(i), QStringLiteral("Chat %1").arg(i), i).toJson());
        // The same three chats and the same hasMore come back whichever page is asked for, so a
        // test that wants paging to end sets chatsHasMore itself or answers the route anew.
        service.answer("GET /api/v1/ai/chats", 200,
                       QJsonDocument(QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("hasMore"), true}})
                           .toJson(QJsonDocument::Compact));
        service.answer("DELETE /api/v1/ai/chats/c2", 200, R"({"deleted":true})");
        model = std::make_unique<AssistantModel>(*data, serviceClient());
    }
    void TearDown() override
    {
        model.reset();
        AssistantScreenTest::TearDown();
    }
};

TEST_F(HistoryTest, LastRowLoadsTheNextPageAndDeletionAsksNothing)
{
    AssistantHistorySheet sheet(*model, false, [] {});
    // Tall enough for the three rows, so the last one is in view from the start and the next page
    // is asked for without any scrolling.
    sheet.resize(420, 2000);
    sheet.show();
    waitUntil([&] { return model->chats().size() == 3; });
    ASSERT_EQ(sheet.list()->count(), 3);
    EXPECT_EQ(sheet.list()->item(0)->text(), QStringLiteral("Chat 1"));
    waitUntil([&] { return service.count(QStringLiteral("GET /api/v1/ai/chats")) >= 2; });
    const int loads = service.count(QStringLiteral("GET /api/v1/ai/chats"));
    EXPECT_EQ(loads, 2) << "the first page, then the next one as the last row is in view";
    ASSERT_FALSE(service.requests.isEmpty());
    EXPECT_TRUE(service.requests.last().url.query().contains(QStringLiteral("before")));

    // settle() gives a wrong request the time to go out; without it the count could be right
    // merely because it was read too early.
    sheet.rowShown(0);
    AppDataTest::settle();
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/ai/chats")), loads) << "only the last row pages";

    model->setChatsHasMore(false);
    sheet.rowShown(2);
    AppDataTest::settle();
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/ai/chats")), loads) << "nothing more to load";

    const int row = sheet.list()->row(sheet.list()->findItems(QStringLiteral("Chat 2"), Qt::MatchExactly).value(0));
    sheet.remove(row);
    waitUntil([&] { return service.count(QStringLiteral("DELETE /api/v1/ai/chats/c2")) == 1; });
    EXPECT_EQ(service.count(QStringLiteral("DELETE /api/v1/ai/chats/c2")), 1);
    // The second page brought the same three ids again. Two rows after one removal mean that these
    // were not added as further rows.
    waitUntil([&] { return sheet.list()->count() == 2; });
    EXPECT_TRUE(sheet.list()->findItems(QStringLiteral("Chat 2"), Qt::MatchExactly).isEmpty());
}

// A next page that failed is asked for again when the last row comes back
// into view, and not while it stays there.
TEST_F(HistoryTest, AFailedPageIsAskedAgainWhenTheLastRowComesBackIntoView)
{
    QJsonArray items;
    for (int i = 1; i <= 30; ++i)
        items.append(chat(QStringLiteral("c%1").arg(i), QStringLiteral("Chat %1").arg(i), i).toJson());
    service.answer("GET /api/v1/ai/chats", 200,
                   QJsonDocument(QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("hasMore"), true}})
                       .toJson(QJsonDocument::Compact));
    AssistantHistorySheet sheet(*model, false, [] {});
    // Far too low for thirty rows, so the last one starts out of view and the first page remains
    // the only load until the test scrolls.
    sheet.resize(420, 320);
    sheet.show();
    const auto loads = [this] { return service.count(QStringLiteral("GET /api/v1/ai/chats")); };
    waitUntil([&] { return sheet.list()->count() == 30; });
    ASSERT_EQ(sheet.list()->count(), 30);
    AppDataTest::settle();
    ASSERT_EQ(loads(), 1) << "the last row is out of view";

    // Set after the first page has arrived, so the failure hits the next one. hasMore must stay
    // true after it, because otherwise there would be no reason to ask again.
    service.answer("GET /api/v1/ai/chats", 400, R"({"error":"bad"})");
    QScrollBar* bar = sheet.list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    waitUntil([&] { return loads() == 2; });
    AppDataTest::settle();
    ASSERT_EQ(loads(), 2);
    ASSERT_TRUE(model->chatsHasMore()) << "the failed page is still to come";
    const int whileShown = loads();

    // Moved by one, the list still has its last row in view. The scroll alone is no reason for a
    // request; the row has to go and come back.
    bar->setValue(bar->maximum() - 1);
    AppDataTest::settle();
    EXPECT_EQ(loads(), whileShown) << "the last row never left the view";

    bar->setValue(0);
    // Gives the sheet a turn in which the last row is out of view before the bar goes back down.
    // With both moves in one go, there might be no leaving to notice.
    AppDataTest::settle();
    bar->setValue(bar->maximum());
    waitUntil([&] { return loads() == whileShown + 1; });
    EXPECT_EQ(loads(), whileShown + 1) << "back in view, the page is asked for again";
}

// A click on a row opens its chat and closes the sheet; Return on a row
// opens nothing.
TEST_F(HistoryTest, AClickOpensAChatAndReturnDoesNot)
{
    AssistantHistorySheet sheet(*model, false, [] {});
    sheet.resize(420, 600);
    sheet.show();
    waitUntil([&] { return sheet.list()->count() == 3; });
    AppDataTest::settle();
    // The fixture sets up no answer for opening c2, and none is needed: the test is about whether
    // the request goes out.
    const auto opened = [this] { return service.count(QStringLiteral("GET /api/v1/ai/chats/c2")); };
    sheet.list()->setFocus();
    sheet.list()->setCurrentRow(1);
    QTest::keyClick(sheet.list(), Qt::Key_Return);
    AppDataTest::settle();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(opened(), 0);
    EXPECT_FALSE(model->chat());

    const QRect row = sheet.list()->visualItemRect(sheet.list()->item(1));
    // Row rectangles are given in the viewport's coordinates, and the viewport is what takes the
    // mouse, so the click goes there and not to the list. The key press above went to the list,
    // which holds the focus.
    QTest::mouseClick(sheet.list()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(sheet.isVisible());
    waitUntil([&] { return opened() == 1; });
}

TEST_F(HistoryTest, EmptyListSaysWhy)
{
    service.answer("GET /api/v1/ai/chats", 200, R"({"items":[],"hasMore":false})");
    const QString noChats = QStringLiteral("No chats yet — conversations and voice commands will show up here.");
    SharedOutcome<bool> firstPage;
    // The service holds the answer to this route until firstPage is resolved, which lets the sheet
    // be seen while it loads. The entry is taken out again before that, so the reload after the
    // new query is not held.
    service.held.insert(QStringLiteral("GET /api/v1/ai/chats"), firstPage);
    AssistantHistorySheet sheet(*model, false, [] {});
    sheet.show();
    waitUntil([&] { return service.count(QStringLiteral("GET /api/v1/ai/chats")) == 1; });
    // Long enough for any loading words to have come up in its place.
    QTest::qWait(ListEmptyState::loadingDelayMs * 2);
    EXPECT_EQ(sheet.emptyLine()->text(), noChats) << "the line stands while the first page loads";
    EXPECT_TRUE(sheet.emptyLine()->isVisibleTo(&sheet));
    service.held.clear();
    firstPage.resolve(true);
    AppDataTest::settle();
    EXPECT_EQ(sheet.emptyLine()->text(), noChats);
    EXPECT_TRUE(sheet.list()->viewport()->isAncestorOf(sheet.emptyLine())) << "the words stand in the list";
    // The line alone: a new chat starts from the screen's own menu.
    EXPECT_TRUE(sheet.list()->viewport()->findChildren<QPushButton*>().isEmpty());
    // A query of a single space already counts as a search, so the words for the same empty list
    // change from no chats to nothing found.
    model->setQuery(QStringLiteral(" "));
    AppDataTest::settle();
    EXPECT_EQ(sheet.emptyLine()->text(), QStringLiteral("Nothing found"));
    EXPECT_TRUE(sheet.list()->viewport()->findChildren<QPushButton*>().isEmpty());
}

TEST_F(HistoryTest, TheWorldLookIsTheMascotsWithAFloatingNewChat)
{
    int started = 0;
    // The second argument chooses the look, not PixelWorldSetting, which this test leaves alone.
    // So a plain and a world sheet can stand on one model side by side.
    AssistantHistorySheet plain(*model, false, [] {});
    EXPECT_EQ(plain.newChatButton(), nullptr);
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Chat history"));

    AssistantHistorySheet sheet(*model, true, [&started] { ++started; });
    sheet.resize(420, 600);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Vovuvado"));
    ASSERT_NE(sheet.newChatButton(), nullptr);
    EXPECT_EQ(sheet.newChatButton()->accessibleName(), QStringLiteral("New chat"));
    EXPECT_TRUE(sheet.rect().contains(sheet.newChatButton()->geometry())) << "it floats inside the sheet";
    QTest::mouseClick(sheet.newChatButton(), Qt::LeftButton);
    EXPECT_EQ(started, 1);

    // A spoken chat carries the microphone, a chat with a model its line.
    AiChat spoken = chat(QStringLiteral("v1"), QStringLiteral("Shopping"));
    spoken.origin = AiChat::OriginPayload::voice;
    spoken.model = AiChat::ModelPayload{QStringLiteral("openai"), QStringLiteral("gpt-5")};
    // The untitled chat is a second older, so that the newest-first order
    // does not hang on both being made within one millisecond.
    AiChat untitled = chat(QStringLiteral("c9"), QString());
    untitled.lastAt = spoken.lastAt.addSecs(-1);
    untitled.createdAt = untitled.lastAt;
    service.answer("GET /api/v1/ai/chats", 200,
                   QJsonDocument(QJsonObject{{QStringLiteral("items"), QJsonArray{spoken.toJson(), untitled.toJson()}},
                                             {QStringLiteral("hasMore"), false}})
                       .toJson(QJsonDocument::Compact));
    sheet.refreshList();
    // The list the sheet loaded on showing has three chats, so a size of 2 can come only from the
    // answer set just now.
    waitUntil([&] { return model->chats().size() == 2; });
    ASSERT_EQ(sheet.list()->count(), 2);
    const QListWidgetItem* first = sheet.list()->item(0);
    const QListWidgetItem* second = sheet.list()->item(1);
    EXPECT_TRUE(first->data(AssistantHistorySheet::voiceRole).toBool());
    EXPECT_EQ(first->data(AssistantHistorySheet::modelRole).toString(), QStringLiteral("gpt-5"));
    EXPECT_FALSE(second->data(AssistantHistorySheet::voiceRole).toBool());
    EXPECT_TRUE(second->data(AssistantHistorySheet::modelRole).toString().isEmpty());
    // In the list an untitled chat is called "New chat", whereas the screen's own title stays
    // empty for such a chat once it is open.
    EXPECT_EQ(second->text(), QStringLiteral("New chat"));
}

// The chat's model talks to a loopback server, since answers are streamed
// over the network: it serves the status and an empty answer stream.
class ChatViewTest : public AssistantScreenTest {
protected:
    LoopbackServer streams;
    // The model's client is given the address of this transport, so it must outlive the model. It
    // is declared before the model, and TearDown resets the model while the transport still
    // exists.
    QtHttpTransport manager;
    std::unique_ptr<AssistantModel> model;
    std::unique_ptr<AssistantChatView> view;

    void SetUp() override
    {
        AssistantScreenTest::SetUp();
        // Handles the model's own requests. Other paths get a 404 at once, so an unexpected
        // request ends in an error and does not leave the model waiting.
        streams.setHandler([](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            if (request.path() == QLatin1String("/api/v1/me/ai/assistant"))
                return LoopbackServer::Response::json(200, readyStatus);
            if (request.path() == QLatin1String("/api/v1/ai/messages/stream"))
                return LoopbackServer::Response::eventStream({});
            return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
        });
        ZazorClient::Config config = app_data_fixture::testConfig();
        config.baseURL = streams.baseUrl();
        model = std::make_unique<AssistantModel>(*data, ZazorClient(config, &manager));
        model->setStatus(Components::Schemas::AiAssistantStatus::fromJson(QJsonDocument::fromJson(readyStatus).object()));
        model->setHasCheckedStatus(true);
        model->setChat(chat(QStringLiteral("c1"), QStringLiteral("Plans")));
        // Two clients are in play. The model was given one for the loopback server, while this
        // context hands out clients of the scripted service, so a request has to be looked for on
        // the side that made it.
        AssistantChatContext context;
        context.data = data.get();
        context.client = [this] { return serviceClient(); };
        view = std::make_unique<AssistantChatView>(*model, context);
        view->resize(640, 400);
        view->show();
        // Lets the first layout and the work started by showing the view run before a test changes
        // the model.
        AppDataTest::settle();
    }
    void TearDown() override
    {
        view.reset();
        model.reset();
        AssistantScreenTest::TearDown();
    }

    // Thirty messages, more than the list shows, laid out.
    QList<ChatMessage> longChat()
    {
        // Even numbers are the user's messages, odd ones the assistant's. The list is returned
        // because setMessages() takes the whole chat: a test that adds a message appends to this
        // copy and sets it again.
        QList<ChatMessage> messages;
        for (int i = 0; i < 30; ++i)
            messages.append(message(QStringLiteral("m%1").arg(i), i % 2 ? QStringLiteral("assistant") : QStringLiteral("user"),
                                    QStringLiteral("Message %1 with enough words to take a line of its own").arg(i)));
        model->setMessages(messages);
        AppDataTest::settle();
        return messages;
    }
};

TEST_F(ChatViewTest, FollowsTheNewestMessage)
{
    QList<ChatMessage> messages = longChat();
    EXPECT_FALSE(view->showsPreparation());
    EXPECT_EQ(view->rows().size(), 30);
    EXPECT_TRUE(view->isAtEnd());

    // Moves away from the end first, so that being at the end afterwards is the result of a scroll
    // and not the position left from before.
    view->list()->verticalScrollBar()->setValue(0);
    messages.append(message(QStringLiteral("m30"), QStringLiteral("user"), QStringLiteral("And one more")));
    model->setMessages(messages);
    AppDataTest::settle();
    EXPECT_TRUE(view->isAtEnd()) << "a new message brings the list to its end";

    view->list()->verticalScrollBar()->setValue(0);
    model->setLive(AssistantModel::Live{QStringLiteral("And one more"), {}, std::nullopt});
    AppDataTest::settle();
    ASSERT_TRUE(view->liveRow()->isVisible());
    // The row's place is worked out in the viewport's coordinates, and the whole of it must lie
    // inside: an answer with only its upper edge in view would not pass.
    const QRect live(view->liveRow()->mapTo(view->list()->viewport(), QPoint(0, 0)), view->liveRow()->size());
    EXPECT_TRUE(view->list()->viewport()->rect().contains(live)) << "the answer in progress comes into view";
}

// The answer in progress is brought into view by an animated scroll.
TEST_F(ChatViewTest, TheLiveAnswerGlidesIntoView)
{
    longChat();
    Animations::setEnabled(true);
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    QScrollBar* bar = view->list()->verticalScrollBar();
    bar->setValue(0);
    model->setLive(AssistantModel::Live{QStringLiteral("Thinking it over"), {}, std::nullopt});
    // Looked at straight after setLive(), with no events in between, so the glide must have been
    // started by that very call. The bar is still short of its target at this moment.
    EXPECT_TRUE(ScrollGlide::gliding(bar));
    EXPECT_LT(bar->value(), ScrollGlide::target(bar)) << "it glides rather than jumps";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ScrollGlide::gliding(bar); }, eventWaitMs));
    const QRect live(view->liveRow()->mapTo(view->list()->viewport(), QPoint(0, 0)), view->liveRow()->size());
    EXPECT_TRUE(view->list()->viewport()->rect().contains(live));
}

TEST_F(ChatViewTest, LongChatsHoldARowForEveryMessage)
{
    // Hides the fixture's longChat(). This one makes 250 messages, all from the user, and the
    // prefix keeps the ids of the two chats apart: m0 to m249 and n0 to n249.
    const auto longChat = [](const QString& prefix) {
        QList<ChatMessage> messages;
        for (int i = 0; i < 250; ++i)
            messages.append(message(prefix + QString::number(i), QStringLiteral("user"), QStringLiteral("Line %1").arg(i)));
        return messages;
    };
    const QList<ChatMessage> messages = longChat(QStringLiteral("m"));
    model->setMessages(messages);
    AppDataTest::settle();
    const QList<ChatMessageRow*> rows = view->rows();
    ASSERT_EQ(rows.size(), messages.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i)->message().id, messages.at(i).id);
    // The messages come in as they are: no row rises.
    EXPECT_EQ(rows.first()->findChild<RiseIn*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    // Unlike the lines of a reply's tasks, the rows have neither a RiseIn of their own nor a rise
    // window around them.
    EXPECT_EQ(RiseWindow::enclosing(rows.first()), nullptr);
    EXPECT_FALSE(view->olderButton()->isVisible()) << "nothing older to ask the service for";
    EXPECT_TRUE(view->isAtEnd());

    // Scrolling alone reaches the first message.
    QScrollBar* bar = view->list()->verticalScrollBar();
    bar->setValue(0);
    AppDataTest::settle();
    auto* first = rows.first()->findChild<QLabel*>(QStringLiteral("assistant.bubble"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Line 0"));
    EXPECT_TRUE(view->list()->viewport()->rect().contains(rows.first()->mapTo(view->list()->viewport(), QPoint(0, 0))));

    // The button for older messages hangs on this flag and not on the number of rows: with 250 of
    // them it was hidden until now.
    model->setHasMore(true);
    AppDataTest::settle();
    EXPECT_TRUE(view->olderButton()->isVisible());

    // Another long chat opened while the list was read from its top ends at
    // its last message once the late scrolls have run.
    model->setChat(chat(QStringLiteral("c2"), QStringLiteral("Later")));
    model->setMessages(longChat(QStringLiteral("n")));
    AppDataTest::settle();
    // The late scrolls run on the fixture's clock. It is moved on in two steps, 520 milliseconds
    // in all, with a settle after either, so that a layout caused by the first can finish before
    // the second.
    for (const auto delay : {std::chrono::milliseconds(120), std::chrono::milliseconds(400)}) {
        clock.advance(delay);
        AppDataTest::settle();
    }
    EXPECT_TRUE(view->isAtEnd());
    const QRect bottom(view->rows().last()->mapTo(view->list()->viewport(), QPoint(0, 0)), view->rows().last()->size());
    EXPECT_TRUE(view->list()->viewport()->rect().contains(bottom)) << "the last message is on screen";
}

TEST_F(ChatViewTest, AFailedAnswerOffersRetryWhichSendsTheQuestionAgain)
{
    // A failed answer is an assistant message with no text and an error. The line shown to the
    // person is set apart from it on the model, and the retry takes its text from the question
    // before it.
    ChatMessage failed = message(QStringLiteral("m2"), QStringLiteral("assistant"), QString());
    failed.error = QStringLiteral("provider_failed");
    model->setMessages({message(QStringLiteral("m1"), QStringLiteral("user"), QStringLiteral("What is stuck?")), failed});
    model->setFailure(QStringLiteral("The assistant did not answer — try again or pick another model."));
    AppDataTest::settle();
    EXPECT_TRUE(view->failureLine()->isVisible());
    ASSERT_TRUE(view->retryButton()->isVisible());
    const auto sent = [&] {
        QList<QJsonObject> bodies;
        // The server also sees the model's status checks, so only POST requests to the stream path
        // are counted as questions sent.
        for (const LoopbackServer::Request& request : streams.requests())
            if (request.method == "POST" && request.path() == QLatin1String("/api/v1/ai/messages/stream"))
                bodies.append(QJsonDocument::fromJson(request.body).object());
        return bodies;
    };
    ASSERT_TRUE(sent().isEmpty());
    view->retryButton()->click();
    // Checked before any waiting: the button has to go with the click itself and not when the
    // request reaches the server.
    EXPECT_FALSE(view->retryButton()->isVisible()) << "no second retry while the answer runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent().isEmpty(); }, eventWaitMs));
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent().first().value(QStringLiteral("text")).toString(), QStringLiteral("What is stuck?"));
    EXPECT_EQ(sent().first().value(QStringLiteral("chatId")).toString(), QStringLiteral("c1"));
}

TEST_F(ChatViewTest, SuggestionsSendTheirShownText)
{
    // SetUp opened a chat. It is taken away together with the messages, because the greeting with
    // its suggestions belongs to a start without either.
    model->setChat(std::nullopt);
    model->setMessages({});
    AppDataTest::settle();
    ASSERT_TRUE(view->hello()->isVisible());
    auto* week = view->hello()->findChild<QAbstractButton*>(QStringLiteral("assistant.suggest.week"));
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(ZazorButtonRoles::of(week), ZazorButtonRole::secondary) << "a bordered button";
    week->click();
    ASSERT_TRUE(model->lastInput().has_value());
    EXPECT_EQ(model->lastInput()->text, QStringLiteral("What do I have this week?"));
}

// Under a chat that cannot answer, the start state stands on the surface
// colour, in either scheme and after a change of scheme.
TEST_F(ChatViewTest, TheStartStateUnderAChatStandsOnTheSurface)
{
    // The bytes are copied and changed before the handler captures them, so the answers share one
    // text that says "off" and the constant stays as it is.
    const QByteArray off = QByteArray(readyStatus).replace(R"("state":"ready")", R"("state":"off")");
    streams.setHandler([off](const LoopbackServer::Request&) -> std::optional<LoopbackServer::Response> {
        return LoopbackServer::Response::json(200, off);
    });
    // The check the chat made on showing ends first; the next one reads "off".
    waitUntil([&] { return !model->checkingStatus(); });
    // With a message in the chat the start state goes into the footer under it; an empty chat
    // would show the preparation view.
    model->setMessages({message(QStringLiteral("m1"), QStringLiteral("user"), QStringLiteral("What is stuck?"))});
    QCoro::Task<> checking = model->checkStatus();
    waitUntil([&] { return !model->checkingStatus(); });
    AppDataTest::settle();
    ASSERT_FALSE(model->canAnswer());
    auto* footer = view->findChild<QWidget*>(QStringLiteral("assistant.startFooter"));
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(footer->isVisible());
    // Dark comes first and light second, so at least one of the two is a real change of scheme on
    // a footer that is already shown.
    for (const auto preference : {Appearance::Preference::dark, Appearance::Preference::light}) {
        Appearance::instance().setPreference(preference);
        AppDataTest::settle();
        const ColorScheme scheme =
            preference == Appearance::Preference::dark ? ColorScheme::dark : ColorScheme::light;
        const QImage shot = footer->grab().toImage();
        EXPECT_EQ(shot.pixelColor(2, 2), Theme::surface().resolve(scheme)) << int(scheme);
        // The two colours have to differ in this scheme. If they were equal, the pixel check above
        // would also pass for a footer standing on the background.
        EXPECT_NE(Theme::surface().resolve(scheme), Theme::background().resolve(scheme));
    }
    // The preference belongs to the one shared Appearance and would carry over into later tests.
    // The loop has EXPECTs alone, which go on after a failure, so this line is reached even when a
    // colour is wrong.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

// Without a model of the service the chat asks for one and keeps the
// device's models behind a fold; a download under way shows in the open fold.
TEST_F(AssistantScreenTest, WithoutAServiceModelTheDeviceModelsAreOfferedBehindTheFold)
{
    service.answer("GET /api/v1/me/ai/assistant", 200, QByteArray(readyStatus).replace(R"("state":"ready")", R"("state":"no_model")"));
    AiConfig config;
    // Two models are needed, so that the test can later pick the one that is not already checked.
    config.deviceModels = QList<AiConfig::DeviceModel>{
        {QStringLiteral("small"), QUrl(QStringLiteral("https://models.test/m.gguf")), 1000, QString(64, QLatin1Char('1')), 0,
         std::nullopt},
        {QStringLiteral("tiny"), QUrl(QStringLiteral("https://models.test/t.gguf")), 500, QString(64, QLatin1Char('2')), 0,
         std::nullopt}};
    data->deviceModels().update(config);
    AssistantModel model(*data, client());
    AssistantChatContext context;
    context.data = data.get();
    context.client = [this] { return serviceClient(); };
    AssistantChatView view(model, context);
    view.resize(640, 480);
    view.show();
    // Both conditions count: before the first check begins, "not checking" is true as well and
    // would end the wait too early.
    waitUntil([&] { return model.hasCheckedStatus() && !model.checkingStatus(); });
    AppDataTest::settle();

    // The view may hold more than one widget of this name, some of them hidden, so the row counts
    // as shown as soon as one is visible. The search for the fold, the rows and the cancel button
    // follows the same rule.
    auto rowShown = [&view] {
        for (const QWidget* row : view.findChildren<QWidget*>(QStringLiteral("assistant.wake.model.small")))
            if (row->isVisible())
                return true;
        return false;
    };
    EXPECT_FALSE(rowShown()) << "folded until asked";
    for (auto* fold : view.findChildren<QWidget*>(QStringLiteral("assistant.start.device")))
        if (fold->isVisible())
            QTest::mouseClick(fold, Qt::LeftButton);
    AppDataTest::settle();
    EXPECT_TRUE(rowShown());

    // A model picked in the fold stays picked while status checks come and go.
    const auto row = [&view](const QString& id) -> QAbstractButton* {
        for (auto* button : view.findChildren<QAbstractButton*>(QStringLiteral("assistant.wake.model.") + id))
            if (button->isVisible())
                return button;
        return nullptr;
    };
    ASSERT_NE(row(QStringLiteral("small")), nullptr);
    ASSERT_NE(row(QStringLiteral("tiny")), nullptr);
    // Picks whichever model is not checked now, so that the click really changes the choice,
    // whatever the card starts with.
    const QString other = row(QStringLiteral("small"))->isChecked() ? QStringLiteral("tiny") : QStringLiteral("small");
    row(other)->click();
    AppDataTest::settle();
    ASSERT_TRUE(row(other)->isChecked());
    // The pointers are compared after a check has come and gone. Equal lists mean that the card
    // was kept and not built again, and a kept card is what lets the picked model stay picked.
    const QList<VovuvadoWakeCard*> cards = view.findChildren<VovuvadoWakeCard*>();
    model.setCheckingStatus(true);
    AppDataTest::settle();
    model.setCheckingStatus(false);
    AppDataTest::settle();
    EXPECT_EQ(view.findChildren<VovuvadoWakeCard*>(), cards) << "the same card";
    ASSERT_NE(row(other), nullptr) << "the fold stays open";
    EXPECT_TRUE(row(other)->isChecked());

    DeviceModelStore::Downloads downloads;
    // The state is set directly, with "small" at one half; nothing is downloaded. The fold is
    // still open from the click above, so the progress has to show there.
    downloads.progress.insert(QStringLiteral("small"), 0.5);
    data->deviceModels().setDownloadState(downloads, {});
    AppDataTest::settle();
    bool cancelShown = false;
    for (const QWidget* cancel : view.findChildren<QWidget*>(QStringLiteral("assistant.wake.cancel")))
        cancelShown = cancelShown || cancel->isVisible();
    EXPECT_TRUE(cancelShown) << "the download's progress shows in the open fold";
}

// A guest without a model gets no text box: the wake card stands in for it
// from the start (its catalogue loading while the check runs, "Check again"
// under it once the check found no model), in the preparation view and
// under a chat's earlier messages; a ready model brings the composer.
TEST_F(AssistantScreenTest, AGuestWithoutAModelGetsTheWakeCardInPlaceOfTheTextBox)
{
    // Takes the place of the account's data from SetUp, which is destroyed in this assignment. The
    // model and the view are made after it, so they are built on the guest's data.
    data = guest();
    AssistantModel model(*data, client());
    AssistantChatContext context;
    context.data = data.get();
    context.client = [this] { return serviceClient(); };
    AssistantChatView view(model, context);
    view.resize(640, 480);
    const auto shown = [&view](const QString& name) {
        // Widgets the view has put aside with deleteLater() stay its children until such events
        // are delivered, and findChildren() would still find them. The view itself is not shown in
        // this test, hence isVisibleTo() in place of isVisible().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QWidget* widget : view.findChildren<QWidget*>(name))
            if (widget->isVisibleTo(&view))
                return true;
        return false;
    };
    const auto says = [&view](const QString& text) {
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(&view))
                return true;
        return false;
    };

    model.setCheckingStatus(true);
    EXPECT_TRUE(view.showsPreparation());
    EXPECT_FALSE(view.composer()->isVisibleTo(&view));
    EXPECT_TRUE(shown(QStringLiteral("assistant.wake")));
    EXPECT_TRUE(says(L10n::Ai::Start::checking())) << "the catalogue is loading";
    EXPECT_FALSE(shown(QStringLiteral("assistant.start.retry")));

    model.setCheckingStatus(false);
    model.setHasCheckedStatus(true);
    // Makes sure that the catalogue is still empty: that is the state in which "Check again" is
    // expected under the card.
    ASSERT_TRUE(data->deviceModels().verified().isEmpty());
    EXPECT_TRUE(shown(QStringLiteral("assistant.start.retry")));

    model.setMessages({ChatMessage::make(QStringLiteral("m1"), QStringLiteral("c1"), QStringLiteral("user"),
                                         QStringLiteral("Hi"), QDateTime::currentDateTimeUtc())});
    EXPECT_FALSE(view.showsPreparation());
    EXPECT_FALSE(view.composer()->isVisibleTo(&view)) << "the start state stands in for the composer";
    EXPECT_TRUE(shown(QStringLiteral("assistant.wake")));

    AiConfig::DeviceModel device;
    device.id = QStringLiteral("tiny");
    // The engine is installed first and then selected by its id; after both the guest has a model
    // and the composer comes back. No message is sent, so the scripted model is given no answers.
    data->deviceModels().installEngine(device, std::make_shared<ScriptedLocalModel>(QStringList{}));
    data->deviceModels().setSelectedId(device.id);
    AppDataTest::settle();
    EXPECT_TRUE(view.composer()->isVisibleTo(&view));
}

TEST(VovuvadoLantern, StatusLineByRouteAndChoice)
{
    // The language is shared by the whole program, so it is kept here and set back at the end.
    // There are only EXPECTs in between, and these do not leave the test early.
    const QString previous = L10n::locale();
    L10n::configure(QStringLiteral("en"), {});
    using Route = AiRoute::Route;
    // The other inputs are copies of this one with a few fields changed, so a different line can
    // be put down to those fields.
    VovuvadoLantern::Inputs remote;
    remote.hasModel = true;
    remote.route = Route::remote;
    remote.statusProvider = QStringLiteral("openai");
    remote.statusModel = QStringLiteral("gpt-5");
    remote.modelTitle = QStringLiteral("Use AI settings");

    VovuvadoLantern::Inputs noStatus = remote;
    // With provider and model gone the line keeps its frame, which leaves two spaces before "via
    // server".
    noStatus.statusProvider.reset();
    noStatus.statusModel.reset();
    VovuvadoLantern::Inputs chosen = remote;
    // Once the selection is not "settings", the title stands in the line in place of the provider
    // and model of the status, although both are still set in this copy.
    chosen.selectionIsSettings = false;
    chosen.modelTitle = QStringLiteral("Anthropic (Claude) · sonnet");
    VovuvadoLantern::Inputs device = remote;
    // The copy still has the title "Use AI settings", which must not turn up: without a chosen
    // model the line names the device and nothing more.
    device.route = Route::device;
    VovuvadoLantern::Inputs agentIdle = remote;
    // hasModel and the remote route are still set, yet the lantern is off. For an agent they do
    // not count, and the line is its title alone.
    agentIdle.usesAgent = true;
    agentIdle.modelTitle = QStringLiteral("Codex · Automatic");
    VovuvadoLantern::Inputs off = remote;
    off.route = Route::rules;
    // The reason given by the service outweighs the model that is still named in this copy: the
    // line explains the switch and leaves the model out.
    off.statusOff = true;

    struct Case {
        const char* name;
        VovuvadoLantern::Inputs in;
        VovuvadoLantern::State expected;
    };
    const Case cases[] = {
        {"no model yet", VovuvadoLantern::Inputs(), {false, "lantern off · no model on the device"}},
        {"the service's own model", remote, {true, "lantern is lit · OpenAI (ChatGPT) · gpt-5 via server"}},
        {"no status leaves the model empty", noStatus, {true, "lantern is lit ·  via server"}},
        {"a chosen model by its title", chosen, {true, "lantern is lit · Anthropic (Claude) · sonnet via server"}},
        {"on the device without a chosen model", device, {true, "lantern on · model on the device"}},
        {"an agent that cannot answer now", agentIdle, {false, "Codex · Automatic"}},
        {"cloud switched off", off, {false, "Cloud AI is currently disabled by the service. Tasks and the calendar still work."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VovuvadoLantern::state(c.in), c.expected);
    }
    L10n::configure(previous, {});
}

// Before the screen's model exists the header still reads the lantern off,
// keeps its status to two lines however narrow it is, and offers only the
// AI settings.
TEST_F(AssistantScreenTest, TheHeaderWithoutAModelIsOffAndKeepsItsStatusToTwoLines)
{
    const QString previous = L10n::locale();
    L10n::configure(QStringLiteral("en"), {});
    const auto restore = qScopeGuard([&] { L10n::configure(previous, {}); });
    int opened = 0;
    VovuvadoHeader header(*data, [&opened] { ++opened; }, {});
    // Narrow enough to put the status line under pressure: it must cut the text to two lines and
    // not grow taller.
    header.setFixedWidth(240);
    header.show();
    QCoreApplication::processEvents();

    EXPECT_FALSE(header.isLit());
    ClampedLabel* status = header.statusLine();
    EXPECT_EQ(status->fullText(), QStringLiteral("lantern off · no model on the device"));
    // text() holds the line as it is broken up, so the count of breaks plus one is the number of
    // lines. fullText() still gives the whole sentence. The height is checked as well, with 2
    // pixels to spare.
    EXPECT_LE(status->text().count(QLatin1Char('\n')) + 1, 2);
    EXPECT_LE(status->height(), 2 * QFontMetrics(status->font()).lineSpacing() + 2);

    EXPECT_TRUE(header.modelMenu()->isEnabled());
    // Without a model the menu has no list of models, but it stays enabled because of its one
    // remaining entry. Triggering that entry runs the callback given to the header.
    EXPECT_EQ(ActionMenu::find(&header, QStringLiteral("assistant.header.models")), nullptr);
    EXPECT_TRUE(ActionMenu::trigger(&header, QStringLiteral("assistant.header.settings")));
    EXPECT_EQ(opened, 1);
}

TEST(ChatMessageRow, ReplyMarkdownKeepsBlockSyntaxLiteral)
{
    // The heading mark, the dash and the dot after the 1 get a backslash, so they show as typed
    // and start no heading or list. Bold text is left working. Two spaces at the end of a line
    // make Markdown break there, and the last line, with nothing after it, gets none.
    EXPECT_EQ(ChatMessageRow::inlineMarkdown(QStringLiteral("# Title\n- item\n**bold** text\n1. one")),
              QStringLiteral("\\# Title  \n\\- item  \n**bold** text  \n1\\. one"));
}

} // namespace assistant_screen_test
