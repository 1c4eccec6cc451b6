/*
 * Builds single file views from JSON descriptions and checks what each kind of file turns into. A
 * document becomes a row, a picture a box fitted to its proportions, and an audio file a player
 * row. A click leads to the gallery if one is connected and the kind suits it, otherwise to a
 * preview window, or nowhere for audio. Request counts on the fixture's service show that building
 * a view fetches no document.
 */
#include "DozudOru/talk/bubbles/TalkAttachmentPreview.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/bubbles/TalkFileView.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ui/ActionMenu.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>

namespace talk_file_view_test {

using namespace app_data_fixture;
using Components::Schemas::TalkFile;

// Describes a file as the service would: the name is the id with .bin, the size 2048 bytes. Width
// and height are left out unless given, which is how a picture of unknown size is made.
TalkFile file(const char* id, const char* kind, std::optional<int> width = std::nullopt,
              std::optional<int> height = std::nullopt)
{
    QJsonObject json{{"id", id}, {"name", QStringLiteral("%1.bin").arg(id)}, {"mime", "application/octet-stream"},
                     {"kind", kind}, {"size", 2048}};
    if (width)
        json.insert("width", *width);
    if (height)
        json.insert("height", *height);
    return TalkFile::fromJson(json);
}

class TalkFileViewTest : public AppDataTest {
protected:
    // Where a click went: the gallery (its file id) or a preview.
    struct Opened {
        QString gallery;
        bool preview = false;
    };

    // Clicks a fresh view and reports where it led. Without the gallery opener the view has to
    // fall back on its own preview. The host owns the view, so both go when the function returns.
    Opened click(const TalkFile& shown, bool roundVideo, bool withGallery)
    {
        QWidget host;
        auto* view = new TalkFileView(QStringLiteral("m1"), shown, client(), false, roundVideo, &host);
        Opened opened;
        if (withGallery)
            view->setGalleryOpener([&opened](const QString&, const TalkFile& tapped) { opened.gallery = tapped.id; });
        host.show();
        view->click();
        // Lets posted events run, so that a preview opened by the click is on screen before the
        // search.
        QTest::qWait(0);
        // The preview is a window of its own, not a child of the host, so it is looked for among
        // the top-level widgets. It is closed again, or the next case would find it and report a
        // preview it did not open.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->findChild<TalkAttachmentPreview*>()) {
                opened.preview = true;
                top->close();
            }
        }
        return opened;
    }
};

TEST_F(TalkFileViewTest, AClickOpensTheGalleryOrThePreviewByKind)
{
    struct Case {
        TalkFile file;
        bool roundVideo;
        bool withGallery;
        QString gallery;
        bool preview;
    };
    // The rows that are easy to get wrong: a round video goes to the preview even with a gallery
    // connected, and so does a picture when there is none. An empty gallery id means that the
    // opener was not called.
    const Case cases[] = {
        {file("pic", "image"), false, true, "pic", false},
        {file("clip", "video"), false, true, "clip", false},
        {file("pic", "image"), false, false, {}, true},
        {file("note", "video"), true, true, {}, true},
        {file("doc", "file"), false, true, {}, true},
        // An audio file plays in its own row; a click beside its button opens nothing.
        {file("song", "audio"), false, true, {}, false},
    };
    for (const Case& c : cases) {
        const Opened opened = click(c.file, c.roundVideo, c.withGallery);
        EXPECT_EQ(opened.gallery, c.gallery) << c.file.id.toStdString();
        EXPECT_EQ(opened.preview, c.preview) << c.file.id.toStdString();
    }
}

// A file's one action is its click: no kind of file carries a menu of its
// own (the preview saves a copy), and nothing is fetched for one.
TEST_F(TalkFileViewTest, NoKindOfFileHasAMenuOfItsOwn)
{
    for (const char* kind : {"file", "image", "video", "audio"}) {
        const TalkFileView view(QStringLiteral("m1"), file("f", kind), client(), false, false);
        EXPECT_TRUE(view.actions().isEmpty()) << kind;
        EXPECT_NE(view.contextMenuPolicy(), Qt::ActionsContextMenu) << kind;
    }
    // The count is taken after all four kinds were built, so it covers each of them.
    EXPECT_EQ(service.count("GET /api/v1/talk/messages/m1/files/f"), 0);
}

TEST_F(TalkFileViewTest, AnAudioFileIsARowThatPlaysItUnderItsChatIdentity)
{
    const TalkFileView view(QStringLiteral("m1"), file("song", "audio"), client(), false, false);
    auto* row = view.findChild<TalkAudioRow*>();
    ASSERT_NE(row, nullptr);
    // The view holds an audio row, yet isRow() is false: it tells document rows apart, not views
    // that contain a row.
    EXPECT_FALSE(view.isRow());
    // The file- prefix belongs to the row's id; the file's own id is song.
    EXPECT_EQ(row->item().id, QStringLiteral("file-song"));
    EXPECT_EQ(row->item().title, QStringLiteral("song.bin"));
    EXPECT_EQ(row->item().subtitle, TalkBubbleLayout::sizeText(2048));
    EXPECT_FALSE(row->item().author);
    // Taken from the name song.bin; the MIME type does not contain it.
    EXPECT_EQ(row->item().fileExtension, QStringLiteral("bin"));
    EXPECT_LE(view.sizeHint().width(), TalkFileView::rowMaxWidth);
    // Documents have no such row.
    const TalkFileView document(QStringLiteral("m1"), file("doc", "file"), client(), false, false);
    EXPECT_EQ(document.findChild<TalkAudioRow*>(), nullptr);
}

TEST_F(TalkFileViewTest, DocumentsAreRowsAndPicturesTakeTheirFittedBox)
{
    const TalkFileView document(QStringLiteral("m1"), file("doc", "file"), client(), false, false);
    EXPECT_TRUE(document.isRow());
    EXPECT_EQ(document.sizeHint(), QSize(TalkFileView::rowMaxWidth, 44));
    const TalkFileView wide(QStringLiteral("m1"), file("p", "image", 1000, 500), client(), false, false);
    EXPECT_FALSE(wide.isRow());
    // 1000 × 500 is scaled by 0.24 to a width of 240, which makes the height 120 and keeps the
    // proportion of 2 to 1.
    EXPECT_EQ(wide.sizeHint(), QSize(240, 120));
    const TalkFileView unknown(QStringLiteral("m1"), file("q", "image"), client(), false, false);
    // Without a width and height there is no proportion to keep, so the view takes the fixed
    // placeholder box until more is known.
    EXPECT_EQ(unknown.sizeHint(), QSize(TalkFileView::placeholderWidth, TalkFileView::placeholderHeight));
    // The fourth argument turns the same kind of document into a square tile: its height follows
    // its width, and it is no row any more.
    const TalkFileView tile(QStringLiteral("m1"), file("d", "file"), client(), true, false);
    EXPECT_FALSE(tile.isRow());
    EXPECT_EQ(tile.heightForWidth(90), 90);
    EXPECT_EQ(service.count("GET /api/v1/talk/messages/m1/files/doc"), 0);
}

}  // namespace talk_file_view_test
