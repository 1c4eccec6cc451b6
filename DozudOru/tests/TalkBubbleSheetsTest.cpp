/*
 * Covers the sheets and gestures around chat bubbles: reporting a message, a person's card, the
 * reply drag and the preview of an attachment. Reports go over real HTTP to a loopback server with
 * queued answers, and the person sheet talks to the fixture's scripted service. Previews get a
 * loader coroutine that returns the bytes, often counting its runs or waiting on a gate. Most
 * outcomes arrive through the event loop, so the tests wait for a state and then read widgets
 * found by object name.
 */
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkAttachmentPreview.h"
#include "DozudOru/talk/bubbles/TalkPersonSheet.h"
#include "DozudOru/talk/bubbles/TalkReplyPan.h"
#include "DozudOru/talk/bubbles/TalkReportSheet.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/talk/media/TalkFittedImage.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Talk.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "platform/async/SharedOutcome.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

namespace talk_bubble_sheets_test {

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkPerson;

TEST(TalkReportSheet, RetriesAfterAFailureAndThanksOnlyWhenAccepted)
{
    LoopbackServer server;
    QtHttpTransport manager;
    ZazorClient::Config config = app_data_fixture::testConfig();
    config.baseURL = server.baseUrl();
    // Answers go out in the order they were queued, so the first report is refused and the retry
    // accepted.
    server.enqueue(LoopbackServer::Response::json(500, R"({"error":{"code":"internal","message":"Down"}})"));
    server.enqueue(LoopbackServer::Response::json(200, R"({"ok":true})"));
    Components::Schemas::TalkMessage message;
    message.id = QStringLiteral("m42");
    TalkReportSheet sheet(ZazorClient(config, &manager), message);
    sheet.show();
    auto* report = sheet.findChild<QPushButton*>("talk.report.send");
    auto* failure = sheet.findChild<QLabel*>("talk.report.failed");
    auto* pages = sheet.findChild<QStackedWidget*>();
    EXPECT_TRUE(sheet.findChild<QCheckBox*>("talk.report.block")->property("zazorSwitch").toBool());

    report->click();
    // The state changes within the click, before an answer can arrive; the failure needs the event
    // loop and is waited for.
    EXPECT_EQ(sheet.state(), TalkReportSheet::State::sending);
    ASSERT_TRUE(waitFor([&] { return sheet.state() == TalkReportSheet::State::failed; }));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(report->text(), L10n::Talk::report());
    // Page 0 is the form and page 1 the thanks, so a failure must leave the form in place.
    EXPECT_EQ(pages->currentIndex(), 0);
    const QJsonObject first = QJsonDocument::fromJson(server.requests()[0].body).object();
    EXPECT_EQ(server.requests()[0].path(), QStringLiteral("/api/v1/talk/reports"));
    EXPECT_EQ(first.value("messageId").toString(), QStringLiteral("m42"));
    EXPECT_EQ(first.value("reason").toString(), QStringLiteral("spam"));
    // Compared as a JSON value: a body without the key would give undefined and fail here, where
    // toBool() would read it as false.
    EXPECT_EQ(first.value("block"), QJsonValue(false));
    EXPECT_FALSE(first.contains("note"));

    // The retry keeps what was chosen and takes changes.
    sheet.findChild<QRadioButton*>("talk.report.reason.abuse")->click();
    sheet.findChild<QCheckBox*>("talk.report.block")->click();
    EXPECT_EQ(sheet.findChild<QLineEdit*>(), nullptr);  // a report carries no words of the user's
    report->click();
    ASSERT_TRUE(waitFor([&] { return sheet.state() == TalkReportSheet::State::sent; }));
    EXPECT_EQ(server.requestCount(), 2);
    const QJsonObject second = QJsonDocument::fromJson(server.requests()[1].body).object();
    EXPECT_EQ(second.value("reason").toString(), QStringLiteral("abuse"));
    EXPECT_EQ(second.value("block"), QJsonValue(true));
    EXPECT_FALSE(second.contains("note"));
    // Blocking is asked for with the flag alone; the body names the message and not the person who
    // wrote it.
    EXPECT_FALSE(second.contains("userId"));
    EXPECT_EQ(pages->currentIndex(), 1);
}

TEST(TalkReportSheet, EveryPressWhileOneIsOnItsWaySendsOneMoreWithThatMomentsChoices)
{
    LoopbackServer server;
    QtHttpTransport manager;
    ZazorClient::Config config = app_data_fixture::testConfig();
    config.baseURL = server.baseUrl();
    // The refusal of one report, in whichever order the answers come, never
    // takes back the thanks for the other.
    LoopbackServer::Response slowRefusal;
    slowRefusal.status = 500;
    // The refusal's body comes 300 ms late, so it usually arrives after the other report was
    // accepted.
    slowRefusal.chunks = {{R"({"error":{"code":"internal","message":"Down"}})", std::chrono::milliseconds(300)}};
    server.enqueue(LoopbackServer::Response::json(200, R"({"ok":true})"));
    server.enqueue(slowRefusal);
    Components::Schemas::TalkMessage message;
    message.id = QStringLiteral("m42");
    TalkReportSheet sheet(ZazorClient(config, &manager), message);
    sheet.show();
    auto* report = sheet.findChild<QPushButton*>("talk.report.send");
    auto* abuse = sheet.findChild<QRadioButton*>("talk.report.reason.abuse");
    auto* block = sheet.findChild<QCheckBox*>("talk.report.block");

    report->click();
    ASSERT_EQ(sheet.state(), TalkReportSheet::State::sending);
    // The controls stay usable during sending; otherwise the second press below would do nothing.
    for (QWidget* control : QList<QWidget*>{report, abuse, block})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // These changes come after the first press, so they must show in the second body and leave the
    // first one alone.
    abuse->click();
    block->click();
    report->click();
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(waitFor([&] { return sheet.state() == TalkReportSheet::State::sent; }));
    // Longer than the 300 ms delay, so the late refusal has come in by the time the state is read
    // again.
    QTest::qWait(400);
    EXPECT_EQ(sheet.state(), TalkReportSheet::State::sent);
    // A set, because the two requests may reach the server in either order; each entry joins one
    // body's reason and block flag, so a mixed-up pair would be noticed.
    QSet<QString> sent;
    for (const LoopbackServer::Request& request : server.requests()) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        sent.insert(body.value("reason").toString() + (body.value("block").toBool() ? "+block" : ""));
    }
    EXPECT_EQ(sent, (QSet<QString>{"spam", "abuse+block"}));
}

TEST(TalkPersonSheet, ShowsAHandleOnlyWhenItDiffersFromTheName)
{
    struct Case {
        QString name;
        std::optional<QString> mention;
        std::optional<QString> shown;
    };
    // The comparison trims the name and ignores case, so "  Aigerim\t" and "AIGERIM" count as the
    // same. A handle that is shown keeps the mention's own spelling behind the @ sign.
    const QList<Case> cases{
        {"Aigerim", std::nullopt, std::nullopt},
        {"Aigerim", "aigerim", std::nullopt},
        {"  Aigerim\t", "AIGERIM", std::nullopt},
        {"Aigerim", "Aika", "@Aika"},
        {"Aigerim S", "aigerim", "@aigerim"},
    };
    for (const Case& test : cases) {
        TalkPerson person;
        person.name = test.name;
        person.mention = test.mention;
        EXPECT_EQ(TalkPersonSheet::handle(person), test.shown) << test.name.toStdString();
    }
}

TEST(TalkReplyPan, ReportsDragsFromTenPointsOnlyWhileEnabled)
{
    QList<std::pair<MacGestureState, QSizeF>> reports;
    TalkReplyPan pan(nullptr, [&](MacGestureState phase, QSizeF at) { reports.append({phase, at}); });
    pan.press({100, 50});
    // Six points across and two down stay under the ten needed, so neither the move nor the
    // release is reported.
    pan.move({106, 52});
    pan.release({106, 52});
    EXPECT_TRUE(reports.isEmpty());

    pan.press({100, 50});
    pan.move({160, 50});
    pan.move({150, 51});
    pan.release({150, 51});
    // Two moves and the release give three reports: once a drag has begun, its end is reported
    // too.
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports[0].first, MacGestureState::changed);
    EXPECT_EQ(reports[2].first, MacGestureState::ended);
    // The offset is measured from the press and not from the last move: 150 - 100 = 50 and 51 - 50
    // = 1.
    EXPECT_EQ(reports[2].second, QSizeF(50, 1));

    reports.clear();
    pan.setEnabled(false);
    pan.press({100, 50});
    // Sixty points would be far enough, so the silence comes from the pan being disabled and not
    // from a short drag.
    pan.move({40, 50});
    pan.release({40, 50});
    EXPECT_TRUE(reports.isEmpty());
}

// The default type says nothing about the content, so with it the name's extension has to decide.
TalkFile named(const QString& name, AttachmentKind kind, qint64 size, const QString& mime = "application/octet-stream")
{
    TalkFile file;
    file.id = QStringLiteral("f1");
    file.name = name;
    file.kind = kind;
    file.size = size;
    file.mime = mime;
    return file;
}

TEST(TalkAttachmentPreview, ShowsSmallTextAndKeepsOnePrivateCopy)
{
    // An extension in either case or a text type is enough, but the size also counts: 10000 bytes
    // pass and 300000 do not.
    EXPECT_TRUE(TalkAttachmentPreview::isTextFile(named("DATA.JSON", AttachmentKind::file, 10000)));
    EXPECT_TRUE(TalkAttachmentPreview::isTextFile(named("notes", AttachmentKind::file, 10, "text/plain")));
    EXPECT_FALSE(TalkAttachmentPreview::isTextFile(named("big.txt", AttachmentKind::file, 300000)));
    EXPECT_FALSE(TalkAttachmentPreview::isTextFile(named("photo.bin", AttachmentKind::file, 10)));
    // The name for the copy is the last part of the path, so directories in it are dropped; a name
    // with nothing usable left becomes "attachment".
    EXPECT_EQ(TalkAttachmentPreview::copyName("/"), QStringLiteral("attachment"));
    EXPECT_EQ(TalkAttachmentPreview::copyName(".."), QStringLiteral("attachment"));
    EXPECT_EQ(TalkAttachmentPreview::copyName("../../etc/report.pdf"), QStringLiteral("report.pdf"));

    int loads = 0;
    auto preview = std::make_unique<TalkAttachmentPreview>(
        named("notes.md", AttachmentKind::file, 12), false, [&loads]() -> QCoro::Task<QByteArray> {
            ++loads;
            co_return QByteArray("# Привет\n");
        });
    preview->show();
    ASSERT_TRUE(waitFor([&] { return preview->source().has_value(); }));
    EXPECT_EQ(*preview->source(), QStringLiteral("# Привет\n"));
    // The text stands framed by nothing but the rounded second surface;
    // the size is written in the interface language's file style.
    auto* text = preview->findChild<QPlainTextEdit*>(QStringLiteral("talk.preview.text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(text->document()->documentMargin(), 10);
    const std::optional<DynamicColor> box = PaintedFill::of(text->parentWidget());
    ASSERT_TRUE(box);
    // Both colours are resolved for the theme in force now, since a DynamicColor may differ
    // between themes.
    EXPECT_EQ(box->current(), Theme::surface2().current());
    EXPECT_LE(text->parentWidget()->maximumHeight(), 330);
    // With room to spare, the box is as tall as it may be.
    preview->resize(600, 640);
    // The new size reaches the inner box when the layout runs, which takes a turn of the event
    // loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(text->parentWidget()->height(), 330);
    // The size label is looked for by its text among all labels of the preview, with the expected
    // text made by the formatter itself.
    bool sized = false;
    for (const QLabel* label : preview->findChildren<QLabel*>())
        sized = sized || label->text() == L10n::Formatter().fileSize(12);
    EXPECT_TRUE(sized);

    // Download offers the copy on the share sheet, once written; each later
    // press after the sheet closed offers the same copy again.
    auto* host = preview->findChild<SheetHost*>();
    ASSERT_NE(host, nullptr);
    // Gives null while no sheet is up, so it can be polled before the sheet opens and after it
    // closes without touching a dialog that is not there.
    const auto offered = [&]() -> ShareSheet* {
        return host->isPresented() ? host->dialog()->findChild<ShareSheet*>() : nullptr;
    };
    QStringList exported;
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        preview->download();
        ASSERT_TRUE(waitFor([&] { return offered() != nullptr; }));
        // The export is set while the share sheet is open and cleared when it closes, so its
        // presence tells whether a share is going on.
        ASSERT_TRUE(preview->exportFile().has_value());
        EXPECT_EQ(offered()->url(), preview->exportFile()->url);
        ASSERT_NE(offered()->findChild<QPushButton*>(QStringLiteral("share.save")), nullptr);
        exported << offered()->url().toLocalFile();
        ASSERT_TRUE(SheetHost::dismissSheet(offered()));
        EXPECT_TRUE(waitFor([&] { return !host->isPresented(); }));
        EXPECT_FALSE(preview->exportFile().has_value());
    }
    // A list of three times the first path: the three presses offered one and the same copy.
    EXPECT_EQ(exported, QStringList(3, exported[0]));
    EXPECT_EQ(loads, 2);  // the text once, the copy once
    EXPECT_TRUE(exported[0].endsWith("/notes.md"));
    EXPECT_EQ(QFile(exported[0]).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // Noted before the preview is left, because the check after that is on the whole folder and
    // not just on the file in it.
    const QString folder = QFileInfo(exported[0]).absolutePath();
    // Leaving takes the share sheet and the copy away.
    preview->download();
    ASSERT_TRUE(waitFor([&] { return offered() != nullptr; }));
    preview->hide();
    // Checked right after hide() with no waiting, so both the sheet and the folder must go within
    // that call.
    EXPECT_FALSE(host->isPresented());
    EXPECT_FALSE(QFileInfo::exists(folder));

    // Bytes that are not UTF-8 fail.
    TalkAttachmentPreview broken(named("bad.txt", AttachmentKind::file, 4), false,
                                 []() -> QCoro::Task<QByteArray> { co_return QByteArray("\xff\xfe\xfd", 3); });
    // The byte 0xff cannot occur in UTF-8, so decoding these three bytes has to fail.
    broken.show();
    ASSERT_TRUE(waitFor([&] { return broken.failed(); }));
    EXPECT_TRUE(broken.findChild<QLabel*>("talk.preview.failed")->isVisible());
}

// A second Download while the copy still loads sends nothing again and
// drops nothing: the first press still opens the share sheet.
TEST(TalkAttachmentPreview, ADoubleClickOnDownloadStillOffersTheCopy)
{
    int loads = 0;
    // Holds the load open, so that the second press surely falls into it.
    SharedOutcome<bool> gate;
    TalkAttachmentPreview preview(named("report.pdf", AttachmentKind::file, 3), false,
                                  [&loads, gate]() -> QCoro::Task<QByteArray> {
                                      ++loads;
                                      co_await gate;
                                      co_return QByteArray("pdf");
                                  });
    preview.show();
    preview.download();
    preview.download();
    gate.resolve(true);
    auto* host = preview.findChild<SheetHost*>();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(waitFor([&] { return host->isPresented(); }));
    EXPECT_TRUE(preview.exportFile().has_value());
    // A PDF is not loaded for showing as text is, so the single load is the copy's, shared by both
    // presses.
    EXPECT_EQ(loads, 1);
}

// A press on the dark backdrop closes a picture's preview; one on the
// picture itself does not.
TEST(TalkAttachmentPreview, OnlyTheBackdropAroundThePictureCloses)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    QWidget window;
    window.resize(900, 700);
    window.show();
    SheetHost host(&window);
    // The host builds the preview itself, possibly later, so the bytes are captured by value here
    // and again in the loader.
    host.present(QStringLiteral("preview"), [png] {
        return new TalkAttachmentPreview(named("wide.png", AttachmentKind::image, png.size()), false,
                                         [png]() -> QCoro::Task<QByteArray> { co_return png; });
    });
    ASSERT_TRUE(waitFor([&] { return host.isPresented(); }));
    auto* shown = host.dialog()->findChild<TalkFittedImage*>(QStringLiteral("talk.preview.image"));
    ASSERT_NE(shown, nullptr);
    // The widget exists before its picture does; without this wait the geometry below would be
    // that of an empty image.
    ASSERT_TRUE(waitFor([&] { return shown->isVisible() && !shown->image().isNull(); }));
    // The picture keeps 60 points free above and below, wide or tall; that
    // room is backdrop.
    QWidget* page = shown->parentWidget();
    // shownRect() is in the image widget's coordinates; it is moved into the page's so that it can
    // be compared with the page's height and used for clicks on the page.
    const auto drawn = [&] { return shown->shownRect().translated(shown->mapTo(page, QPoint())); };
    // At 100 by 2000 the height is what limits the scaling, which puts both the upper and the
    // lower margin to the test.
    QImage tall(100, 2000, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    shown->setImage(tall);
    EXPECT_GE(drawn().top(), 60);
    EXPECT_LE(drawn().bottom(), page->height() - 60);
    shown->setImage(wide);
    const QRect picture = drawn();
    // An ASSERT, because the click three points above the picture needs backdrop there to land on.
    ASSERT_GE(picture.top(), 60) << "a wide picture leaves backdrop above it";

    // Sent to the page and not to the image widget, so it is the position against the drawn
    // picture that decides.
    QTest::mouseClick(page, Qt::LeftButton, {}, picture.center());
    // Closing can take a moment; without this pause the check could pass before a wrong close had
    // happened.
    QTest::qWait(50);
    EXPECT_TRUE(host.isPresented());
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(picture.center().x(), picture.top() - 3));
    EXPECT_TRUE(waitFor([&] { return !host.isPresented(); }));
}

// A video (round or not) the player cannot read shows the failure in place
// of a blank picture, and keeps its copy for Download.
TEST(TalkAttachmentPreview, AVideoThatCannotBePlayedShowsTheFailure)
{
    for (const bool circle : {false, true}) {
        TalkAttachmentPreview preview(named("clip.mp4", AttachmentKind::video, 18), circle,
                                      []() -> QCoro::Task<QByteArray> { co_return QByteArray("not a movie at all"); });
        preview.show();
        // The player is made first and reports its trouble later, so the two are waited for in
        // turn.
        ASSERT_TRUE(waitFor([&] { return preview.player() != nullptr; })) << circle;
        ASSERT_TRUE(waitFor([&] { return preview.failed(); })) << circle;
        EXPECT_TRUE(preview.findChild<QLabel*>("talk.preview.failed")->isVisible()) << circle;
        EXPECT_TRUE(preview.localPath().has_value()) << circle;
    }
}

class TalkPersonSheetWrite : public app_data_fixture::AppDataTest {};

// Write asks for the direct chat once (the button waits meanwhile); a
// failure says so under it and Write works again; success opens the chat.
TEST_F(TalkPersonSheetWrite, OpensTheDirectChatOrSaysItCouldNot)
{
    const std::unique_ptr<AppData> data = account();
    QList<QJsonObject> bodies;
    bool refuse = true;
    // The answer depends on refuse at the moment of the request, and the body is recorded either
    // way, so refused attempts are counted too.
    service.routes.insert("POST /api/v1/talk/threads", [&](const ZazorClient::Request& request) {
        bodies.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object());
        if (refuse)
            return ZazorClient::Response{500, "{}"};
        return ZazorClient::Response{200, R"({"id":"d1","kind":"direct","title":"Ann","members":[],"lastSeq":0,
            "readSeq":0,"unread":0,"muted":false,"canWrite":true,"canCall":true,"updatedAt":"2025-03-02T09:00:00Z"})"};
    });
    TalkPerson person;
    person.id = QStringLiteral("u2");
    person.name = QStringLiteral("Ann");
    TalkPersonSheet sheet(data->client(), data->router(), person, true);
    sheet.show();
    EXPECT_EQ(sheet.height(), 320);
    auto* write = sheet.findChild<QPushButton*>(QStringLiteral("talk.person.write"));
    auto* failure = sheet.findChild<QLabel*>(QStringLiteral("talk.person.failed"));
    ASSERT_TRUE(write && failure);
    EXPECT_FALSE(failure->isVisible());

    // The service holds its answer until this gate opens, which leaves time to look at the waiting
    // button.
    service.gate = SharedOutcome<bool>();
    write->click();
    EXPECT_FALSE(write->isEnabled());
    // click() on a disabled button does nothing, so a single body is recorded below.
    write->click();
    service.gate->resolve(true);
    // Taken away again so that the next request is answered without waiting.
    service.gate.reset();
    ASSERT_TRUE(waitFor([&] { return write->isEnabled(); }));
    EXPECT_EQ(bodies.size(), 1);
    // The whole object is compared, so an extra key in the request would fail as well.
    EXPECT_EQ(bodies[0], (QJsonObject{{"kind", "direct"}, {"userId", "u2"}}));
    EXPECT_TRUE(failure->isVisible());

    refuse = false;
    write->click();
    ASSERT_TRUE(waitFor([&] { return !data->router().currentPath().isEmpty(); }));
    // The id d1 comes from the server's answer; the person's own id, u2, must not end up in the
    // route.
    EXPECT_EQ(data->router().currentPath().last(), Route::talkThread(QStringLiteral("d1")));
    // The message from the first attempt has to go once a later one succeeds.
    EXPECT_FALSE(failure->isVisible());
}

// The handle reads as the accent, not as the primary colour of buttons.
TEST_F(TalkPersonSheetWrite, ShowsTheHandleInTheAccentColour)
{
    const std::unique_ptr<AppData> data = account();
    TalkPerson person;
    person.id = QStringLiteral("u2");
    person.name = QStringLiteral("Ann");
    // It must differ from the name in more than case, or the sheet would show no handle at all.
    person.mention = QStringLiteral("Annie");
    TalkPersonSheet sheet(data->client(), data->router(), person, true);
    auto* handle = sheet.findChild<QLabel*>(QStringLiteral("talk.person.handle"));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->text(), QStringLiteral("@Annie"));
    // A QLabel draws plain text in its palette's WindowText colour, so that is the role to read.
    EXPECT_EQ(handle->palette().color(QPalette::WindowText), Theme::accent().current());
}

// An audio file plays in a row with its controls, for the signed-in user
// (so the chat screens' playback bars show it), and goes on playing after
// the preview closed.
TEST(TalkAttachmentPreview, AnAudioFilePlaysForTheUserAndGoesOnAfterThePreview)
{
    // The current account and the shared playback outlive this test, so the account is kept here
    // and put back at the end.
    const std::optional<QString> account = DeviceStorage::currentAccount();
    DeviceStorage::setCurrentAccount(QStringLiteral("acc1"));
    TalkVoicePlayback& playback = TalkVoicePlayback::shared();
    TalkFile file = named("song.mp3", AttachmentKind::audio, 4);
    // The playback id is built from the file's id, "preview-" and f7, which tells this item from
    // others in the shared player.
    file.id = QStringLiteral("f7");
    {
        TalkAttachmentPreview preview(file, false, []() -> QCoro::Task<QByteArray> { co_return QByteArray("tune"); });
        preview.show();
        auto* row = preview.findChild<TalkAudioRow*>(QStringLiteral("talk.preview.audio"));
        ASSERT_TRUE(row);
        QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("talk.audioRow.play")), Qt::LeftButton);
        // Set by the click itself, before the bytes have loaded.
        EXPECT_EQ(playback.id(), QStringLiteral("preview-f7"));
        EXPECT_EQ(playback.owner(), QStringLiteral("acc1"));
    }
    // The preview and its row were destroyed at the end of the block, and the shared playback
    // still holds the item.
    EXPECT_EQ(playback.id(), QStringLiteral("preview-f7"));
    // Without this the shared playback would carry the song into the tests that run next.
    playback.stop();
    DeviceStorage::setCurrentAccount(account);
}

}  // namespace talk_bubble_sheets_test
