/*
 * Checks the full-screen gallery for chat files together with the rules and the file store it
 * rests on. Pure functions for pulls, zoom and file names are tested by numbers; the gallery, its
 * pages and the zoomable picture are driven with keys, clicks and gestures. Pictures come from the
 * memory cache, or else through the store on disk, which downloads what it does not have. Account,
 * folder, limit and store gate are settings of the whole process, so the fixture puts them back
 * after each test. The last tests follow a file through account changes, limits and a clear in the
 * middle of a download.
 */
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/settings/StorageUsage.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "DozudOru/talk/media/TalkGalleryPage.h"
#include "DozudOru/talk/media/TalkGalleryRules.h"
#include "DozudOru/talk/media/TalkGalleryView.h"
#include "DozudOru/talk/media/TalkZoomImage.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "api/talk/TalkFileStore.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "platform/files/PrivateTemp.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPointingDevice>
#include <QtTest/QSignalSpy>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace talk_gallery_test {

using namespace app_data_fixture;
using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;

// The message id is the file id with m- in front, so item("g1") is fetched from
// messages/m-g1/files/g1. The name ends in .jpg even when the kind is video.
TalkGalleryRules::Item item(const QString& id, AttachmentKind kind = AttachmentKind::image)
{
    TalkFile file;
    file.id = id;
    file.name = id + QStringLiteral(".jpg");
    file.kind = kind;
    return {QStringLiteral("m-") + id, file};
}

TEST(TalkGalleryRulesTest, StartPullAndZoom)
{
    // The index is brought into range: -3 becomes the first of four, 9 the last. An empty list
    // gives 0, not -1.
    EXPECT_EQ(TalkGalleryRules::startIndex(-3, 4), 0);
    EXPECT_EQ(TalkGalleryRules::startIndex(9, 4), 3);
    EXPECT_EQ(TalkGalleryRules::startIndex(2, 0), 0);

    // The direction of the pull does not matter, and a long one stops at fully transparent instead
    // of going below 0.
    EXPECT_DOUBLE_EQ(TalkGalleryRules::backdropOpacity(210), 0.5);
    EXPECT_DOUBLE_EQ(TalkGalleryRules::backdropOpacity(-500), 0.0);
    // A pull of 210 shrinks the page by 0.0875. Going on at that rate, 300 would give 0.875, so
    // the expected 0.88 pins the lower bound.
    EXPECT_DOUBLE_EQ(TalkGalleryRules::contentScale(-210), 0.9125);
    EXPECT_DOUBLE_EQ(TalkGalleryRules::contentScale(300), 0.88);

    // A pull of exactly 110 does not close, and 111 does in either direction. A short pull of 20
    // still closes when the second value is high enough.
    EXPECT_FALSE(TalkGalleryRules::closesOnRelease(110, 110));
    EXPECT_TRUE(TalkGalleryRules::closesOnRelease(-111, 0));
    EXPECT_TRUE(TalkGalleryRules::closesOnRelease(20, 901));

    EXPECT_DOUBLE_EQ(TalkGalleryRules::pinchScale(7), 5.0);
    EXPECT_DOUBLE_EQ(TalkGalleryRules::pinchScale(0.5), 1.0);
    // A double click toggles: an unmagnified picture goes to 2, and one at another scale goes back
    // to 1.
    EXPECT_DOUBLE_EQ(TalkGalleryRules::doubleClickScale(1.0), 2.0);
    EXPECT_DOUBLE_EQ(TalkGalleryRules::doubleClickScale(3.5), 1.0);
}

TEST(TalkGalleryRulesTest, LocalCopyNames)
{
    // The extension is taken from the file's name, with mp4 for a name that has none; the second
    // argument keeps the copies of different openings apart.
    EXPECT_EQ(TalkGalleryRules::playbackCopyName("clip", "u"), QStringLiteral("talk-gallery-u.mp4"));
    EXPECT_EQ(TalkGalleryRules::playbackCopyName("movie.mov", "u"), QStringLiteral("talk-gallery-u.mov"));
    struct Case {
        const char* name;
        const char* shared;
    };
    // The last part of the path is what remains, so a name cannot choose the folder its copy lands
    // in. Names that leave nothing usable become "attachment".
    for (const Case& c : {Case{"..", "attachment"}, Case{"/", "attachment"}, Case{"", "attachment"},
                          Case{"photos/summer.jpg", "summer.jpg"}, Case{"../../etc/passwd", "passwd"}})
        EXPECT_EQ(TalkGalleryRules::shareName(QString::fromUtf8(c.name)), QString::fromUtf8(c.shared)) << c.name;
}

// Chat files are read without a signed-in account, and any cache folder
// lies in the test's own temporary folder.
class TalkGalleryTest : public AppDataTest {
protected:
    // These two are read as the fixture is constructed, before SetUp changes them. A variable that
    // was unset comes back as an empty one, which the XDG rules treat the same.
    QByteArray savedCacheHome = qgetenv("XDG_CACHE_HOME");
    std::optional<QString> savedAccount = DeviceStorage::currentAccount();

    void SetUp() override
    {
        AppDataTest::SetUp();
        qputenv("XDG_CACHE_HOME", folder.filePath(QStringLiteral("cache")).toUtf8());
        DeviceStorage::setCurrentAccount(std::nullopt);
    }
    void TearDown() override
    {
        DeviceStorage::setCurrentAccount(savedAccount);
        // These hooks are static and would act on later tests in the same process. An empty value
        // takes them out.
        TalkFileStore::setAccountFolder({});
        TalkFileStore::setLimit({});
        TalkFileStore::setStoreGate({});
        // Removing the key, rather than writing true, brings back whatever the default is.
        UserDefaults::standard().remove(QStringLiteral("storage.cache.enabled"));
        qputenv("XDG_CACHE_HOME", savedCacheHome);
        AppDataTest::TearDown();
    }
};

TEST_F(TalkGalleryTest, PagesWithArrowsAndResetsZoom)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Stored under the file ids, so the pages find their pictures at once. The state can be
    // checked below without waiting, and no route is needed.
    TalkFileCache::store(picture, QStringLiteral("g1"));
    TalkFileCache::store(picture, QStringLiteral("g2"));
    // The start index 5 lies past the two items and is brought back to 1, the last.
    TalkGalleryView gallery(TalkGalleryRequest({item("g1"), item("g2")}, 5), client());
    EXPECT_EQ(gallery.index(), 1);
    auto* previous = gallery.findChild<QPushButton*>(QStringLiteral("talk.gallery.previous"));
    auto* next = gallery.findChild<QPushButton*>(QStringLiteral("talk.gallery.next"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(gallery.findChild<QLabel*>(QStringLiteral("talk.gallery.position"))->text(), QStringLiteral("2 of 2"));

    QTest::keyClick(&gallery, Qt::Key_Left);
    EXPECT_EQ(gallery.index(), 0);
    EXPECT_FALSE(previous->isEnabled());
    ASSERT_EQ(gallery.page()->state(), TalkGalleryPage::State::image);
    gallery.page()->zoomImage()->setScale(3);
    EXPECT_TRUE(gallery.zoomed());
    // Without magnification a distance of 500 would be far past the 110 that closes the gallery.
    gallery.panEnded(500, 0);  // a magnified picture scrolls, the gallery stays
    QTest::keyClick(&gallery, Qt::Key_Right);
    EXPECT_FALSE(gallery.zoomed());
    EXPECT_DOUBLE_EQ(gallery.page()->zoomImage()->scale(), 1.0);

    QSignalSpy done(&gallery, &TalkGalleryView::doneRequested);
    const bool animated = Animations::enabled();
    // The guard restores the process-wide switch even if an assertion leaves the test early.
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    // A pull that closes nothing goes back to rest: on a spring, or at once
    // with animations off.
    for (const bool motion : {false, true}) {
        SCOPED_TRACE(motion);
        Animations::setEnabled(motion);
        gallery.panChanged(80);
        EXPECT_DOUBLE_EQ(gallery.pull(), 80);
        // 110 is the longest pull that does not close, so the page has to return to rest.
        gallery.panEnded(110, 200);
        EXPECT_EQ(done.count(), 0);
        if (motion) {
            // Read straight after the release: with animations on the page must still be on its
            // way, and with them off the check below expects 0 with no wait.
            EXPECT_GT(gallery.pull(), 0) << "no jump";
            ASSERT_TRUE(waitFor([&] { return gallery.pull() == 0; }));
        }
        EXPECT_DOUBLE_EQ(gallery.pull(), 0);
    }
    // One point more closes. The gallery asks through its signal and leaves the closing to its
    // owner, so it can still be inspected here.
    gallery.panEnded(111, 0);
    EXPECT_EQ(done.count(), 1);
}

// The top bar shows the position on its capsule only with two or more
// items; the bottom bar lies over the page's bottom edge, also as the page
// is pulled.
TEST_F(TalkGalleryTest, TheCounterCapsuleAndTheBarOverThePage)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TalkFileCache::store(picture, QStringLiteral("g1"));
    TalkFileCache::store(picture, QStringLiteral("g2"));
    struct Case {
        QList<TalkGalleryRules::Item> items;
        bool capsule;
    };
    for (const Case& c : {Case{{item("g1")}, false}, Case{{item("g1"), item("g2")}, true}}) {
        SCOPED_TRACE(c.items.size());
        TalkGalleryView gallery(TalkGalleryRequest(c.items, 0), client());
        gallery.resize(640, 480);
        gallery.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(gallery.findChild<QWidget*>(QStringLiteral("talk.gallery.countCapsule"))->isVisible(), c.capsule);
        QWidget* bar = gallery.findChild<QWidget*>(QStringLiteral("talk.gallery.bar"));
        ASSERT_TRUE(bar->isVisible());
        // The bar and the page need not share a parent, so both are mapped to the gallery before
        // they are compared. Events are processed first, because a pull may move things only when
        // the layout runs. The returned top edge lets the caller see whether the bar moved.
        const auto overTheBottomEdge = [&] {
            QCoreApplication::processEvents();
            const QRect page(gallery.page()->mapTo(&gallery, QPoint()), gallery.page()->size());
            const QRect shown(bar->mapTo(&gallery, QPoint()), bar->size());
            EXPECT_TRUE(page.contains(shown));
            EXPECT_LE(page.bottom() - shown.bottom(), int(Theme::Space::l));
            return shown.top();
        };
        const int resting = overTheBottomEdge();
        // The bar must move down with the page, and the lambda checks again that it still lies
        // within the page's edge.
        gallery.panChanged(60);
        EXPECT_GT(overTheBottomEdge(), resting);
    }
}

// A single click on the picture hides the top bar and another brings it
// back: fading over a moment, or at once with animations off.
TEST_F(TalkGalleryTest, TheTopBarFadesOutAndBackOnAClick)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TalkFileCache::store(picture, QStringLiteral("g1"));
    TalkGalleryView gallery(TalkGalleryRequest({item("g1")}, 0), client());
    gallery.resize(640, 480);
    gallery.show();
    QWidget* top = gallery.findChild<QWidget*>(QStringLiteral("talk.gallery.top"));
    ASSERT_TRUE(top && top->isVisible());
    const bool animated = Animations::enabled();
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    for (const bool motion : {false, true}) {
        SCOPED_TRACE(motion);
        Animations::setEnabled(motion);
        gallery.toggleChrome();
        // chrome() changes at once, while the widget's visibility follows when the fade has ended.
        // Code that asks whether the bar is meant to be shown should use the former.
        EXPECT_FALSE(gallery.chrome());
        EXPECT_EQ(top->isVisible(), motion) << "it fades before it goes";
        ASSERT_TRUE(waitFor([&] { return !top->isVisible(); }));
        gallery.toggleChrome();
        // On the way back the bar is visible from the start of its fade, so no wait is needed in
        // either round.
        EXPECT_TRUE(top->isVisible());
    }
}

// A copy made for sharing lies in the private folder, is the user's alone,
// and goes with the next copy and with the gallery.
TEST_F(TalkGalleryTest, ACopyForSharingIsPrivateAndGoesWhenDone)
{
    service.answer("GET /api/v1/talk/messages/m-g1/files/g1", 200, "first bytes");
    service.answer("GET /api/v1/talk/messages/m-g2/files/g2", 200, "second bytes");
    // Held by pointer so that the test can destroy the gallery before it ends and look at what is
    // left on disk.
    auto gallery = std::make_unique<TalkGalleryView>(TalkGalleryRequest({item("g1"), item("g2")}, 0), client());
    QSignalSpy ready(gallery.get(), &TalkGalleryView::exportReady);
    // The download button turns its spinner while the file comes.
    auto* exporting = gallery->findChild<QWidget*>(QStringLiteral("talk.gallery.exporting"));
    EXPECT_TRUE(exporting->isHidden());
    // An unresolved gate holds back the service's answer, which gives the test a moment in which
    // the download is certainly under way. It is resolved first and then removed, so that the
    // second download is not held.
    service.gate = SharedOutcome<bool>();
    gallery->downloadCurrent();
    EXPECT_FALSE(exporting->isHidden());
    service.gate->resolve(true);
    service.gate.reset();
    ASSERT_TRUE(waitFor([&] { return ready.count() == 1; }));
    EXPECT_TRUE(exporting->isHidden());
    const QString first = ready.at(0).at(0).toUrl().toLocalFile();
    EXPECT_TRUE(PrivateTemp::contains(first)) << first.toStdString();
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("g1.jpg"));
    // The masked bits have to be empty: neither the group nor others may read the copy. The folder
    // around it is closed to others too, for reading as well as for entering.
    EXPECT_EQ(QFile::permissions(first) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QFile::permissions(QFileInfo(first).absolutePath()) & (QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());

    QTest::keyClick(gallery.get(), Qt::Key_Right);
    gallery->downloadCurrent();
    ASSERT_TRUE(waitFor([&] { return ready.count() == 2; }));
    const QString second = ready.at(1).at(0).toUrl().toLocalFile();
    // The second copy replaces the first, so at most one of these two lies on disk. The folder
    // made for a copy goes with it, as the last check shows.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    gallery.reset();
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(second).absolutePath()));
}

// The wheel scrolls the picture, with or without Ctrl: only a pinch or a
// double click magnifies, and the scale stays within 1× and 5×.
TEST_F(TalkGalleryTest, TheWheelDoesNotZoomAndTheScaleStaysWithinLimits)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TalkZoomImage zoom(picture);
    zoom.resize(200, 200);
    QSignalSpy zoomed(&zoom, &TalkZoomImage::zoomedChanged);
    // Forty notches with Ctrl held: even a small zoom per notch would add up and show in the
    // scale.
    for (int i = 0; i < 40; ++i) {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(zoom.viewport(), &wheel);
    }
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
    EXPECT_EQ(zoomed.count(), 0);
    zoom.setScale(7.0);
    EXPECT_DOUBLE_EQ(zoom.scale(), 5.0);
    // The signal tells of the change between magnified and not. The jump from 1 to 5 is one such
    // change, and the wheel before it caused none.
    EXPECT_EQ(zoomed.count(), 1);
    zoom.setScale(0.2);
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
}

// A click shows or hides the gallery's bar; a press that travelled 10 points
// or more before its release was a pull of the gallery and clicks nothing.
TEST_F(TalkGalleryTest, OnlyAReleaseNearItsPressIsAClick)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TalkZoomImage zoom(picture);
    zoom.resize(200, 200);
    zoom.show();
    struct Case {
        QPoint travel;
        bool click;
    };
    // Nine points are still a click and ten are not. The step of 8 by 8 stays below ten on both
    // axes but is about 11.3 points long, so the two axes have to be measured together.
    const Case cases[] = {{{0, 0}, true}, {{0, 9}, true}, {{0, 10}, false}, {{8, 8}, false}, {{0, 80}, false}};
    // A single click is known to be one only when no second has followed, so the signal may come
    // as late as the double-click interval. The longer wait also keeps two cases from joining into
    // a double click.
    const int wait = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel.y());
        QSignalSpy tapped(&zoom, &TalkZoomImage::tapped);
        const QPoint from(100, 60);
        QTest::mousePress(zoom.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(zoom.viewport(), from + c.travel);
        QTest::mouseRelease(zoom.viewport(), Qt::LeftButton, {}, from + c.travel);
        QTest::qWait(wait);
        EXPECT_EQ(tapped.count(), c.click ? 1 : 0);
    }
}

// A pinch sets the scale to its own magnification: a second one starts
// again from 1×, not from where the first left it.
TEST_F(TalkGalleryTest, EveryPinchStartsFromOne)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TalkZoomImage zoom(picture);
    zoom.resize(200, 200);
    // Sends a native gesture to the viewport, where the widget receives its input. For a zoom
    // event, value is the change since the previous event, not the total: 0.5 means half as large
    // again.
    const auto pinch = [&zoom](Qt::NativeGestureType type, double value = 0) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(10, 10), QPointF(10, 10),
                                  QPointF(10, 10), value, QPointF());
        QCoreApplication::sendEvent(zoom.viewport(), &event);
    };
    pinch(Qt::BeginNativeGesture);
    pinch(Qt::ZoomNativeGesture, 0.5);
    pinch(Qt::ZoomNativeGesture, 1.0 / 3.0);
    pinch(Qt::EndNativeGesture);
    // The steps multiply: 1 × 1.5 × 4/3 = 2. A third is not exact in binary, hence the tolerance.
    EXPECT_NEAR(zoom.scale(), 2.0, 1e-9);
    pinch(Qt::BeginNativeGesture);
    pinch(Qt::ZoomNativeGesture, 0.1);
    // 1.1 and not 2.2: the begin event set the pinch back to 1, although the picture stood at 2.
    EXPECT_NEAR(zoom.scale(), 1.1, 1e-9);
    // 1.1 × 10 = 11 is held at the upper limit of 5.
    pinch(Qt::ZoomNativeGesture, 9.0);
    EXPECT_DOUBLE_EQ(zoom.scale(), 5.0);
    pinch(Qt::EndNativeGesture);
}

TEST_F(TalkGalleryTest, AFailedLoadOffersRetry)
{
    service.answer("GET /api/v1/talk/messages/m-x/files/x", 500, R"({"error":{"code":"x","message":"Oops"}})");
    TalkGalleryView gallery(TalkGalleryRequest({item("x")}, 0), client());
    settle();
    ASSERT_TRUE(gallery.page());
    EXPECT_EQ(gallery.page()->state(), TalkGalleryPage::State::failed);

    // A real PNG encoded in memory, because the page reaches its image state only with bytes that
    // can be decoded.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The route gets its new answer before Retry is clicked, since the click starts the next
    // download.
    service.answer("GET /api/v1/talk/messages/m-x/files/x", 200, png);
    gallery.findChild<QPushButton*>(QStringLiteral("talk.gallery.retry"))->click();
    settle();
    EXPECT_EQ(gallery.page()->state(), TalkGalleryPage::State::image);
    // The picture from the retry also went into the memory cache under its file id, so another
    // page can show it without a download.
    EXPECT_TRUE(TalkFileCache::image(QStringLiteral("x")));
}

// A video the player cannot read shows the failure with Retry, and its
// private copy goes at once.
TEST_F(TalkGalleryTest, AVideoThatCannotBePlayedOffersRetry)
{
    service.answer("GET /api/v1/talk/messages/m-v/files/v", 200, "not a movie at all");
    TalkGalleryView gallery(TalkGalleryRequest({item("v", AttachmentKind::video)}, 0), client());
    settle();
    ASSERT_TRUE(gallery.page());
    // The download itself succeeds; it is the player that rejects the bytes, and it reports this
    // later through the event loop. Settling the requests is therefore not enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gallery.page()->state() == TalkGalleryPage::State::failed; }, eventWaitMs));
    EXPECT_EQ(gallery.page()->state(), TalkGalleryPage::State::failed);
    EXPECT_FALSE(gallery.page()->localCopy().has_value());

    // Tried again (the bytes come from the file store at once), it fails again.
    gallery.findChild<QPushButton*>(QStringLiteral("talk.gallery.retry"))->click();
    // The retry must leave the failed state at once. Without this check the wait below could be
    // met by the first failure and prove nothing about the second attempt.
    EXPECT_NE(gallery.page()->state(), TalkGalleryPage::State::failed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gallery.page()->state() == TalkGalleryPage::State::failed; }, eventWaitMs));
    EXPECT_EQ(gallery.page()->state(), TalkGalleryPage::State::failed);
}

TEST_F(TalkGalleryTest, ChatFilesAreKeptPerAccountUnderHashedNames)
{
    const QString route = QStringLiteral("GET /api/v1/talk/messages/m1/files/f1");
    service.answer(route, 200, "bytes");
    // As the application keeps them: for whoever is signed in.
    TalkFileStore::setAccountFolder(&AppEnvironment::talkFileFolder);
    DeviceStorage::setCurrentAccount(QStringLiteral("acc1"));
    // The first call downloads and keeps the bytes, the second reads them from disk, so the route
    // is counted once.
    EXPECT_EQ(runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1")), QByteArray("bytes"));
    EXPECT_EQ(runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1")), QByteArray("bytes"));
    EXPECT_EQ(service.count(route), 1);
    const std::optional<QString> kept = TalkFileStore::accountFolder();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->startsWith(folder.filePath(QStringLiteral("cache"))));
    EXPECT_TRUE(TalkFileStore(*kept).read(TalkFileStore::key("m1", "f1")));

    // The folder follows the signed-in account. The copy kept for acc1 is not offered to acc2, and
    // the same file is downloaded again.
    DeviceStorage::setCurrentAccount(QStringLiteral("acc2"));
    runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1"));
    EXPECT_EQ(service.count(route), 2);
    // Without an account nothing is kept.
    DeviceStorage::setCurrentAccount(std::nullopt);
    runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1"));
    runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1"));
    // One download for acc1, one for acc2 and two without an account, where the second call finds
    // nothing kept.
    EXPECT_EQ(service.count(route), 4);
}

// A download that ends after the account's files were cleared keeps
// nothing; copies kept under the folder's earlier name are still read.
TEST_F(TalkGalleryTest, AClearDuringADownloadKeepsNothingAndOldCopiesStayReadable)
{
    TalkFileStore::setAccountFolder(&AppEnvironment::talkFileFolder);
    TalkFileStore::setStoreGate(&AppEnvironment::talkFileStoreStep);
    DeviceStorage::setCurrentAccount(QStringLiteral("acc1"));
    // The handler runs while the download is under way, which places the clear exactly between the
    // request and the write. The change itself is empty, so a missing copy is due to the gate and
    // not to a deletion.
    service.routes.insert(QStringLiteral("GET /api/v1/talk/messages/m1/files/f1"), [](const ZazorClient::Request&) {
        DeviceStorage::changeFiles([] {});
        return ZazorClient::Response{200, "bytes"};
    });
    EXPECT_EQ(runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1")), QByteArray("bytes"));
    const std::optional<QString> kept = TalkFileStore::accountFolder();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(TalkFileStore(*kept).read(TalkFileStore::key("m1", "f1")));

    const std::optional<QString> account = DeviceStorage::accountFolder(QStringLiteral("acc2"));
    ASSERT_TRUE(account);
    // Planted under the folder's earlier name before acc2 becomes the current account. Afterwards
    // the folder is called talk, and the old copy must be found without a request.
    TalkFileStore(QDir(*account).filePath(QStringLiteral("talk-files"))).write(TalkFileStore::key("m2", "f2"), "old");
    DeviceStorage::setCurrentAccount(QStringLiteral("acc2"));
    const std::optional<QString> moved = TalkFileStore::accountFolder();
    ASSERT_TRUE(moved);
    EXPECT_EQ(QFileInfo(*moved).fileName(), QStringLiteral("talk"));
    EXPECT_EQ(runTask(TalkFileStore::cachedTalkFile(client(), "m2", "f2")), QByteArray("old"));
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/talk/messages/m2/files/f2")), 0);
}

TEST_F(TalkGalleryTest, ChatFileCopiesFollowTheStorageSwitchAndLimit)
{
    for (const char* id : {"f1", "f2", "f3"})
        service.answer(QStringLiteral("GET /api/v1/talk/messages/m1/files/%1").arg(QLatin1String(id)), 200, "bytes");
    const auto fetches = [&](const char* id) {
        return service.count(QStringLiteral("GET /api/v1/talk/messages/m1/files/%1").arg(QLatin1String(id)));
    };
    const auto readTwice = [&](const char* id) {
        for (int read = 0; read < 2; ++read)
            EXPECT_EQ(runTask(TalkFileStore::cachedTalkFile(client(), "m1", QString::fromLatin1(id))), QByteArray("bytes"));
    };
    TalkFileStore::setAccountFolder(&AppEnvironment::talkFileFolder);
    DeviceStorage::setCurrentAccount(QStringLiteral("acc1"));
    // The folder as the storage settings name it. Reading sizes and copies through it also shows
    // that the settings and the store mean the same place.
    const std::optional<QString> kept = StorageUsage::talkFolder(QStringLiteral("acc1"));
    ASSERT_TRUE(kept);

    // Switched off: every read downloads, and nothing is written.
    UserDefaults::standard().setValue(QStringLiteral("storage.cache.enabled"), false);
    readTwice("f1");
    EXPECT_EQ(fetches("f1"), 2);
    EXPECT_EQ(TalkFileStore(*kept).size(), 0);

    UserDefaults::standard().setValue(QStringLiteral("storage.cache.enabled"), true);
    // The first of the two reads downloads and keeps, the second is served from disk: 2 + 1 = 3.
    readTwice("f1");
    EXPECT_EQ(fetches("f1"), 3);

    // A file larger than the whole limit is not kept, and evicts nothing.
    TalkFileStore::setLimit([] { return qint64(3); });
    readTwice("f2");
    EXPECT_EQ(fetches("f2"), 2);
    EXPECT_TRUE(TalkFileStore(*kept).read(TalkFileStore::key("m1", "f1")));

    // A write trims the folder to the limit of the moment.
    TalkFileStore::setLimit([] { return qint64(8); });
    readTwice("f3");
    EXPECT_EQ(fetches("f3"), 1);
    EXPECT_EQ(TalkFileStore(*kept).size(), 5);
}

// Clearing the chat files while a download runs: the download's bytes reach
// their caller, but nothing is written back into the cleared folder.
TEST_F(TalkGalleryTest, ADownloadUnderWayWhenTheFilesAreClearedWritesNothing)
{
    TalkFileStore::setStoreGate(&AppEnvironment::talkFileStoreStep);
    TalkFileStore::setAccountFolder(&AppEnvironment::talkFileFolder);
    DeviceStorage::setCurrentAccount(QStringLiteral("acc1"));
    // The account's files are erased from inside the request, after the download began and before
    // its bytes can be written.
    service.routes.insert(QStringLiteral("GET /api/v1/talk/messages/m1/files/f1"), [](const ZazorClient::Request&) {
        DeviceStorage::eraseAccount(QStringLiteral("acc1"));
        return ZazorClient::Response{200, "bytes"};
    });
    EXPECT_EQ(runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1")), QByteArray("bytes"));
    const std::optional<QString> kept = TalkFileStore::accountFolder();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(TalkFileStore(*kept).read(TalkFileStore::key("m1", "f1")));
    // The folder itself must stay away too; a late write would have created it again.
    EXPECT_FALSE(QFileInfo::exists(*kept));

    // A download begun after the clear is kept again.
    service.answer(QStringLiteral("GET /api/v1/talk/messages/m1/files/f1"), 200, "bytes");
    // The gate turns away just the download that the clear overtook. This one starts afterwards,
    // so it creates the folder anew and keeps its bytes.
    runTask(TalkFileStore::cachedTalkFile(client(), "m1", "f1"));
    EXPECT_TRUE(TalkFileStore(*kept).read(TalkFileStore::key("m1", "f1")));
}

}  // namespace talk_gallery_test
