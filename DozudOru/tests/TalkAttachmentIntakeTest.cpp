/*
 * Checks how files, drops, photo picks and captures become draft attachments of a chat composer,
 * and how a draft's tile reports on itself. Imports go through the model's intake, which either
 * adds an attachment or refuses it, with or without a notice on the model. Checks on plain files
 * answer at once, while photos and videos are prepared asynchronously and need settle() before
 * their outcome can be read. The fixture points the cache at a temporary folder, so that the draft
 * copies on disk can be counted there. The tray test stands apart and drives one item's phases by
 * hand.
 */
#include "DozudOru/talk/composer/TalkAttachmentIntake.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkDraftTray.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "api/client/JsonReader.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"
#include "platform/files/PrivateTemp.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace talk_attachment_intake_test {

using Components::Schemas::TalkConfig;
using Components::Schemas::TalkThread;
using Kind = TalkDraftItem::Kind;

// The limits are given in units of 1024 * 1024 bytes, so 20 of them make 20971520 bytes.
constexpr qint64 megabyte = 1048576;

// The extra text is spliced in raw before the closing brace, so it must start with a comma. The
// drop test passes canWrite a second time this way and relies on the later value winning.
TalkThread thread(const char* extra = "")
{
    const QString json = QStringLiteral(
        R"({"id":"t1","kind":"group","title":"Team","members":[],"lastSeq":0,"readSeq":0,"unread":0,"muted":false,
            "canWrite":true,"canCall":true,"updatedAt":"2025-03-02T09:00:00Z"%1})").arg(QString::fromUtf8(extra));
    return TalkThread::fromJson(JsonReader::parse(json.toUtf8()));
}

// The files switch fills %1 and the limit %2; arg() replaces the lowest marker left, so the two
// calls must keep this order.
TalkConfig config(qint64 fileMaxMb, bool files = true)
{
    const QString json = QStringLiteral(
        R"({"chats":true,"calls":true,"video":true,"direct":true,"files":%1,"voice":true,"toItem":true,
            "fileMaxMb":%2,"callMaxParticipants":8,"callMaxMinutes":60})")
                             .arg(files ? QStringLiteral("true") : QStringLiteral("false"))
                             .arg(fileMaxMb);
    return TalkConfig::fromJson(JsonReader::parse(json.toUtf8()));
}

// An attachment without a file of its own.
std::shared_ptr<TalkDraftItem> placeholder()
{
    auto item = std::make_shared<TalkDraftItem>(QStringLiteral("x.bin"), QStringLiteral("application/octet-stream"),
                                                Kind::file);
    // Ready from the start, so it takes up a place in the tray without any preparation.
    item->setPhase(TalkDraftItem::Phase::ready());
    return item;
}

class TalkAttachmentIntakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        // Drafts' copies go to the private folder of a cache of the test's own.
        previousCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", folder.filePath(QStringLiteral("cache")).toUtf8());
        model.setThread(thread());
        model.setConfig(config(20));
    }
    void TearDown() override
    {
        // The drafts go first, while the test's cache folder still exists and is still the one in
        // the environment.
        model.discardAttachments();
        qputenv("XDG_CACHE_HOME", previousCache);
    }
    // Counts copies on disk, not attachments: a placeholder adds nothing here, and a refused
    // import that left its copy behind would show up.
    QStringList drafts() const
    {
        return QDir(PrivateTemp::folder()).entryList({QStringLiteral("talk-draft-*")}, QDir::Files);
    }

    // A file of `size` bytes (sparse, so large ones cost nothing).
    QString file(const QString& name, qint64 size = 3)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        // Nothing is written, the file just gets its length, so its content is no real picture,
        // movie or text. A repeated name replaces the earlier file.
        out.resize(size);
        return path;
    }
    // Goes to the model directly and so past the intake's checks; it sets up how many places are
    // taken before an import.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            model.addAttachment(placeholder());
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& item : model.attachments())
            out << item->name();
        return out;
    }
    // Waits for every attachment's preparation; a failed one leaves the list.
    void settle()
    {
        // A copy of the list, because a failed item leaves the model's own list while this loop is
        // still waiting.
        const TalkComposerModel::Attachments items = model.attachments();
        for (const auto& item : items)
            runTask(item->prepared());
        QCoreApplication::processEvents();
    }

    // Declared before the model, so the folder is removed after the model and its drafts are gone.
    TempDir folder;
    QByteArray previousCache;
    TalkComposerModel model;
};

TEST_F(TalkAttachmentIntakeTest, FilesAreCheckedAgainstTheLimitAndNamedInTheirNotice)
{
    struct Case {
        const char* what;
        std::optional<qint64> limitMb; // none: no configuration loaded
        qint64 size;                   // -1: a folder, -2: missing
        std::optional<QString> notice; // none: added
    };
    const QString name = QStringLiteral("report.pdf");
    // The limit is inclusive: 20971520 bytes pass and 20971521 do not. Without a configuration the
    // default of 20 applies, and a chat's own limit of 5 replaces it.
    const Case cases[] = {
        {"exactly the default limit", std::nullopt, 20 * megabyte, std::nullopt},
        {"a byte over the default limit", std::nullopt, 20 * megabyte + 1,
         L10n::Talk::uploadTooBig({name, QStringLiteral("20")})},
        {"over the chat's own limit", 5, 5 * megabyte + 1, L10n::Talk::uploadTooBig({name, QStringLiteral("5")})},
        {"an empty file", 5, 0, std::nullopt},
        {"a folder", 20, -1, L10n::Talk::uploadNotAdded(name)},
        {"a missing file", 20, -2, L10n::Talk::uploadNotAdded(name)},
    };
    for (const Case& c : cases) {
        // Attachments and notice are cleared so that a case cannot pass or fail on what the one
        // before it left.
        model.discardAttachments();
        model.setNotice(std::nullopt);
        model.setConfig(c.limitMb ? std::optional<TalkConfig>(config(*c.limitMb)) : std::nullopt);
        // A new folder for each case lets the same name be a file, a folder or nothing at all.
        TempDir place;
        QString path = place.filePath(name);
        // A size of -2 matches neither branch, so the path stays without a file; 0 takes the
        // second one and makes an empty file.
        if (c.size == -1) {
            QDir().mkpath(path);
        } else if (c.size >= 0) {
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.resize(c.size);
        }
        model.intake().importFile(path);
        // Read without settling, since the size and the kind of path are judged within importFile
        // itself.
        EXPECT_EQ(model.notice(), c.notice) << c.what;
        EXPECT_EQ(model.attachments().size(), c.notice ? 0 : 1) << c.what;
    }
}

TEST_F(TalkAttachmentIntakeTest, AnImportedFileKeepsItsNameWhileItsCopyIsTheDraftsOwn)
{
    const QString original = file(QStringLiteral("shopping list.txt"), 12);
    model.intake().importFile(original);
    ASSERT_EQ(model.attachments().size(), 1);
    const auto item = model.attachments().first();
    EXPECT_EQ(item->name(), QStringLiteral("shopping list.txt"));
    EXPECT_EQ(item->size(), 12);
    // The file holds no text at all, so the type follows from its .txt ending.
    EXPECT_EQ(item->mime(), QStringLiteral("text/plain"));
    ASSERT_TRUE(item->path());
    const QFileInfo copy(*item->path());
    // The copy carries neither the user's file name nor its extension; both live on in the item
    // alone.
    EXPECT_TRUE(copy.fileName().startsWith(QStringLiteral("talk-draft-")));
    EXPECT_TRUE(copy.suffix().isEmpty());
    EXPECT_NE(copy.absoluteFilePath(), QFileInfo(original).absoluteFilePath());

    // Taking it out deletes the copy, never the user's file.
    model.removeAttachment(item->id());
    // QFileInfo remembers what it has read from the disk. This is the first question that needs
    // the disk, so it sees the state after the removal; an exists() placed earlier could be
    // answered from memory here.
    EXPECT_FALSE(copy.exists());
    EXPECT_TRUE(QFile::exists(original));
}

TEST_F(TalkAttachmentIntakeTest, DropsAreTakenOnlyWhereFilesMayBeSent)
{
    const QUrl local = QUrl::fromLocalFile(file(QStringLiteral("a.txt")));
    struct Case {
        const char* what;
        std::optional<TalkThread> thread;
        std::optional<TalkConfig> config;
        QList<QUrl> urls;
        bool taken;
    };
    // Each refused case departs from the accepted one in a single point, so the point named is
    // what refuses it. The accepted case also carries a web link, which is passed over: two URLs
    // give one attachment.
    const Case cases[] = {
        {"thread not loaded", std::nullopt, config(20), {local}, false},
        {"a blocked direct chat", thread(R"(,"canWrite":false)"), config(20), {local}, false},
        {"no configuration", thread(), std::nullopt, {local}, false},
        {"files switched off", thread(), config(20, false), {local}, false},
        {"files not among the rights", thread(R"(,"permissions":{"write":true,"files":false,"voice":true,"calls":true,
            "video":true,"invite":true,"ai":true,"record":true})"), config(20), {local}, false},
        {"only a web link", thread(), config(20), {QUrl(QStringLiteral("https://example.org/a.txt"))}, false},
        {"a file", thread(), config(20), {QUrl(QStringLiteral("https://example.org/")), local}, true},
    };
    for (const Case& c : cases) {
        model.discardAttachments();
        model.setThread(c.thread);
        model.setConfig(c.config);
        EXPECT_EQ(model.intake().acceptDrop(c.urls), c.taken) << c.what;
        EXPECT_EQ(model.attachments().size(), c.taken ? 1 : 0) << c.what;
        // A refused drop is silent, unlike a refused importFile, which leaves a notice.
        EXPECT_FALSE(model.notice()) << c.what;
    }
}

TEST_F(TalkAttachmentIntakeTest, TheTenthPlaceIsTheLastAndPicksTakeOnlyWhatFits)
{
    // Nine places taken leave one, so of three dropped files the first gets in and two are
    // refused; the drop still counts as accepted.
    fill(9);
    EXPECT_TRUE(model.intake().acceptDrop({QUrl::fromLocalFile(file(QStringLiteral("one.txt"))),
                                           QUrl::fromLocalFile(file(QStringLiteral("two.txt"))),
                                           QUrl::fromLocalFile(file(QStringLiteral("three.txt")))}));
    EXPECT_EQ(model.attachments().size(), 10);
    EXPECT_EQ(names().last(), QStringLiteral("one.txt"));
    // Dropped files beyond the limit are reported, while surplus photo picks further down are not.
    EXPECT_EQ(model.notice(), L10n::Talk::attachmentLimit(10));
    // The refused copies are gone with their drafts; the one kept is the
    // user's alone.
    ASSERT_EQ(drafts().size(), 1);
    // The mask drops the owner's bits, so a single read or write right for group or others makes
    // the result differ from empty.
    EXPECT_EQ(QFile::permissions(QDir(PrivateTemp::folder()).filePath(drafts().first()))
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    model.discardAttachments();
    model.setNotice(std::nullopt);
    // Eight taken places leave two for the four pictures.
    fill(8);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QStringList picks;
    for (const char* name : {"p1.png", "p2.png", "p3.png", "p4.png"}) {
        picks << folder.filePath(QString::fromLatin1(name));
        picture.save(picks.last());
    }
    model.intake().importPhotos(picks);
    // The places are taken at once, before the pictures are prepared; otherwise several quick
    // picks could overfill the tray.
    EXPECT_EQ(model.attachments().size(), 10);
    EXPECT_FALSE(model.notice()) << "the two left out are dropped without a word";
    settle();
    // mid(8) skips the placeholders. A picked picture loses its own name: p1.png goes out as
    // photo.jpg.
    EXPECT_EQ(names().mid(8), (QStringList{"photo.jpg", "photo.jpg"}));
    EXPECT_EQ(model.attachments()[8]->phase(), TalkDraftItem::Phase::ready());

    // A pick into a full tray adds nothing, also without a word.
    model.intake().importPhotos({picks.first()});
    EXPECT_EQ(model.attachments().size(), 10);
    EXPECT_FALSE(model.notice());
}

TEST_F(TalkAttachmentIntakeTest, CapturesBecomePhotosOrVideosByTheirExtension)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The upper-case extension checks that the choice between photo and video ignores case.
    const QString shot = folder.filePath(QStringLiteral("shot.JPG"));
    picture.save(shot, "JPEG");
    const QString clip = file(QStringLiteral("clip.mov"), 2048);
    const QString movie = file(QStringLiteral("holiday.mp4"), 4096);

    // importCapture hands the file over to the draft, importPhotos leaves it with the user; the
    // checks on paths below follow from this.
    model.intake().importCapture(shot);
    model.intake().importCapture(clip);
    model.intake().importPhotos({movie});
    settle();
    ASSERT_EQ(model.attachments().size(), 3);
    EXPECT_EQ(model.attachments()[0]->kind(), Kind::image);
    EXPECT_EQ(model.attachments()[1]->kind(), Kind::video);
    EXPECT_EQ(model.attachments()[2]->kind(), Kind::video);
    // The capture was the draft's to consume; the picked movie stays the user's.
    EXPECT_FALSE(QFile::exists(shot));
    // A captured clip is not copied: the draft uses the very file it was given, whereas the picked
    // movie gets a copy of the same 4096 bytes.
    EXPECT_EQ(model.attachments()[1]->path(), clip);
    EXPECT_TRUE(QFile::exists(movie));
    EXPECT_NE(model.attachments()[2]->path(), movie);
    EXPECT_EQ(model.attachments()[2]->size(), 4096);
}

TEST_F(TalkAttachmentIntakeTest, AFailedPreparationLeavesTheTrayWithItsReason)
{
    // With a limit of 1, the 2097152 bytes of big.mp4 are over the allowed 1048576.
    model.setConfig(config(1));
    const QString big = file(QStringLiteral("big.mp4"), 2 * megabyte);
    const QString broken = file(QStringLiteral("broken.png"), 10);

    model.intake().importPhotos({big});
    settle();
    // The import itself accepts the file by its extension; the failure comes out of the
    // preparation, so it can be seen only after settle().
    EXPECT_TRUE(model.attachments().isEmpty());
    // Not a movie the transcoder can read, and too big to go as it is.
    EXPECT_EQ(model.notice(), L10n::Talk::uploadTooBig({QStringLiteral("video.mp4"), QStringLiteral("1")}));

    model.intake().importPhotos({broken});
    settle();
    EXPECT_TRUE(model.attachments().isEmpty());
    // The new reason replaces the one from the movie. Both notices give the name the attachment
    // would have been sent under, not that of the picked file.
    EXPECT_EQ(model.notice(), L10n::Talk::uploadNotAdded(QStringLiteral("photo.jpg")));
}

// A waiting attachment's tile says how far its preparation and upload got,
// and why it failed; a click asks to open it and its cross to remove it.
TEST(TalkDraftTray, ATileTellsItsProgressOrFailureAndOpensOrGoes)
{
    auto item = std::make_shared<TalkDraftItem>(QStringLiteral("notes.txt"), QStringLiteral("text/plain"),
                                                Kind::file);
    TalkDraftTray tray;
    std::shared_ptr<TalkDraftItem> opened;
    std::shared_ptr<TalkDraftItem> removed;
    QObject::connect(&tray, &TalkDraftTray::openRequested, [&](const auto& which) { opened = which; });
    QObject::connect(&tray, &TalkDraftTray::removeRequested, [&](const auto& which) { removed = which; });
    tray.setItems({item});
    auto* tile = tray.findChild<QAbstractButton*>(QStringLiteral("talk.attachment"));
    ASSERT_NE(tile, nullptr);

    // Preparation fills the first half of the bar and the upload the second: 0.5 gives 0.5 * 50 =
    // 25 and 50 + 0.5 * 50 = 75. A failure without a reason of its own falls back to the general
    // text, and an empty text here means no description.
    const struct {
        TalkDraftItem::Phase phase;
        std::optional<QString> failure;
        QString says;
    } cases[] = {
        {TalkDraftItem::Phase::preparing(0.5), std::nullopt, QStringLiteral("25%")},
        {TalkDraftItem::Phase::uploading(0.5), std::nullopt, QStringLiteral("75%")},
        {TalkDraftItem::Phase::ready(), std::nullopt, QString()},
        {TalkDraftItem::Phase::failed(), QStringLiteral("Too big to send"), QStringLiteral("Too big to send")},
        {TalkDraftItem::Phase::failed(), std::nullopt, L10n::Talk::uploadFailed()},
    };
    for (const auto& c : cases) {
        // The reason is set before the phase, so it is in place when the phase turns to failed.
        // Setting none also clears the reason of the case before, which the last case depends on.
        item->setFailure(c.failure);
        item->setPhase(c.phase);
        SCOPED_TRACE(c.says.toStdString());
        if (c.says.isEmpty())
            EXPECT_TRUE(tile->accessibleDescription().isEmpty());
        else
            EXPECT_TRUE(tile->accessibleDescription().contains(c.says)) << tile->accessibleDescription().toStdString();
    }

    tile->click();
    EXPECT_EQ(opened, item);
    // The cross lies inside the tile, so both signals are checked apart: opening must not ask for
    // removal as well.
    EXPECT_FALSE(removed);
    tile->findChild<QToolButton*>(QStringLiteral("talk.attachment.remove"))->click();
    EXPECT_EQ(removed, item);
}

}  // namespace talk_attachment_intake_test
