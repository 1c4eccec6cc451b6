/*
 * Builds one of two layouts for a chat file, a dark one for pictures and videos and a plain one
 * for everything else, and fills it once the content is loaded. Both keep their pages in the stack
 * content_, and showState() picks the page from image_, player_, source_, loading_ and failed_, so
 * it has to run after a change to these. loadContent() reads pictures and texts into memory, while
 * a video goes through localFile(), whose private copy download() shares. generation_ marks loads
 * that outlived an appearance, and cleanUp() ends the downloads and removes the copy.
 */
#include "DozudOru/talk/bubbles/TalkAttachmentPreview.h"

#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/talk/media/TalkFittedImage.h"
#include "DozudOru/talk/media/TalkVideoPane.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "platform/files/PrivateTemp.h"
#include "platform/media/MediaPlayer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextDocument>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;

namespace talk_attachment_preview {

// The values are indexes into content_, so buildMedia() and buildDocument() must add their pages
// in this order. The media layout has only the first four. In the document layout index 2 holds
// the audio row, and empty widgets fill the places it does not use.
enum Page { spinnerPage, picturePage, videoPage, failurePage, documentPage, textPage };

// Kept in lower case, because isTextFile() lowers a name's suffix before looking it up.
const QStringList textExtensions{QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("txt"),
                                 QStringLiteral("md"), QStringLiteral("csv"), QStringLiteral("json"),
                                 QStringLiteral("log"), QStringLiteral("xml"), QStringLiteral("svg"),
                                 QStringLiteral("yml"), QStringLiteral("yaml")};

// A round video note's picture in a circle of at most 360 points; a click
// pauses or resumes it.
class CircleVideo : public QWidget {
public:
    CircleVideo(MediaPlayer* player, QWidget* parent) : QWidget(parent), player_(player)
    {
        setObjectName(QStringLiteral("talk.preview.circle"));
        setMaximumSize(360, 360);
        setMinimumSize(120, 120);
        // Each frame is kept, since a repaint can come at any time between two frames.
        connect(player, &MediaPlayer::frameChanged, this, [this](const QImage& frame) {
            frame_ = frame;
            update();
        });
    }

protected:
    void mousePressEvent(QMouseEvent*) override { player_->toggle(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The circle takes the shorter side and is centred on the longer: in a widget of 360 by
        // 300 it is 300 wide and starts at x = 30.
        const int side = std::min(width(), height());
        const QRectF circle(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
        QPainterPath path;
        path.addEllipse(circle);
        // The clip rounds both the black ground and the frame drawn over it.
        painter.setClipPath(path);
        painter.fillRect(circle, Qt::black);
        if (!frame_.isNull()) {
            // The frame covers the whole circle and loses what sticks out. A 640 by 480 frame in a
            // circle of 300 becomes 400 by 300, with 50 cut off on the left and on the right.
            const QSizeF scaled = QSizeF(frame_.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), frame_);
        }
    }

private:
    // Not owned: the preview is its parent.
    MediaPlayer* player_;
    // Null until the first frame arrives; the circle is plain black until then.
    QImage frame_;
};

// The button is given a symbol and no text, so the label serves as its tooltip and as its name for
// assistive technology.
QPushButton* roundButton(QWidget* parent, const QString& objectName, const QString& symbol, const QString& label)
{
    auto* button = new TalkCallRoundButton(objectName, QSize(44, 44), parent);
    button->setSymbol(symbol);
    button->setToolTip(label);
    button->setAccessibleName(label);
    return button;
}

// The text file's box: the second surface, rounded, behind its text.
class TextBox : public QWidget {
public:
    explicit TextBox(QWidget* parent) : QWidget(parent) { PaintedFill::declare(this, Theme::surface2()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(box, Theme::surface2().current());
    }
};

}  // namespace talk_attachment_preview

TalkAttachmentPreview::TalkAttachmentPreview(TalkFile file, bool circle, Loader load, QWidget* parent)
    : Screen(parent), file_(std::move(file)), circle_(circle), load_(std::move(load)), share_(new SheetHost(this))
{
    setObjectName(QStringLiteral("talk.preview"));
    // However the share sheet closes, nothing is offered any more.
    share_->setOnDismiss([this](const QString&) { export_.reset(); });
    setWindowTitle(file_.name);
    // The layout has to exist before showState() below, which uses the stack, the failure label
    // and the download button without null checks.
    if (isMedia())
        buildMedia();
    else
        buildDocument();
    addAppearanceTask(QStringLiteral("content"), [this](TaskGuard guard) { return loadContent(guard); });
    showState();
}

TalkAttachmentPreview::~TalkAttachmentPreview()
{
    // Covers a preview that is destroyed without disappear(). After disappear() the folder path is
    // already empty and nothing is left to remove. The child widgets still exist here, as QWidget
    // deletes them only after this body.
    cleanUp();
}

bool TalkAttachmentPreview::isTextFile(const TalkFile& file)
{
    using namespace talk_attachment_preview;
    // Exactly 262144 bytes still pass. This is the size the file record states; loadContent()
    // checks the received bytes again.
    if (file.size > textLimit)
        return false;
    // Either sign is enough: "Notes.TXT" passes by its suffix whatever its MIME type. Only the
    // part after the last dot counts, so "log.tar.gz" is looked up as "gz".
    return file.mime.startsWith(QStringLiteral("text/"))
        || textExtensions.contains(QFileInfo(file.name).suffix().toLower());
}

QString TalkAttachmentPreview::copyName(const QString& fileName)
{
    using namespace talk_attachment_preview;
    // Keeps the copy inside its own folder whatever the name holds: "../../notes.txt" becomes
    // "notes.txt", and "folder/", which has no last component, becomes "attachment".
    const QString last = QFileInfo(fileName).fileName();
    if (last.isEmpty() || last == QStringLiteral(".") || last == QStringLiteral("..") || last == QStringLiteral("/"))
        return QStringLiteral("attachment");
    return last;
}

QString TalkAttachmentPreview::audioId() const
{
    // With the prefix the shared player sees an item different from one under the bare file id:
    // "a1" becomes "preview-a1".
    return QStringLiteral("preview-") + file_.id;
}

bool TalkAttachmentPreview::isMedia() const
{
    using namespace talk_attachment_preview;
    // The kind does not change after construction, so the layout, the painting and showState()
    // agree on which of the two forms this is.
    return file_.kind == AttachmentKind::image || file_.kind == AttachmentKind::video;
}

void TalkAttachmentPreview::buildMedia()
{
    using namespace talk_attachment_preview;
    setMinimumSize(560, 460);
    // The dark backdrop paintEvent draws, for the white texts on it.
    const QString backdrop = QStringLiteral("#000000");
    // The opacity must match the 235 that paintEvent() fills with.
    PaintedFill::declare(this, DynamicColor(backdrop, backdrop, 235 / 255.0));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    auto* bar = new QHBoxLayout();
    bar->setSpacing(10);
    bar->addStretch(1);
    auto* save = roundButton(this, QStringLiteral("talk.preview.download"), QStringLiteral("square.and.arrow.down"),
                             L10n::Item::Files::download(file_.name));
    auto* close = roundButton(this, QStringLiteral("talk.preview.close"), QStringLiteral("xmark"), L10n::Common::done());
    connect(save, &QAbstractButton::clicked, this, &TalkAttachmentPreview::download);
    connect(close, &QAbstractButton::clicked, this, [this] { SheetHost::dismissSheet(this); });
    bar->addWidget(save);
    bar->addWidget(close);
    layout->addLayout(bar);

    content_ = new QStackedWidget(this);
    content_->addWidget(ProgressSpinner::centred(content_, 20, TalkCallRoundButton::white()));
    // The picture keeps 60 points free above and below.
    auto* picturePage = new QWidget(content_);
    auto* pictureLayout = new QVBoxLayout(picturePage);
    pictureLayout->setContentsMargins(0, 60, 0, 60);
    picture_ = new TalkFittedImage(picturePage);
    picture_->setObjectName(QStringLiteral("talk.preview.image"));
    pictureLayout->addWidget(picture_);
    content_->addWidget(picturePage);
    video_ = new QWidget(content_);
    // Left empty until loadContent() adds the circle or the pane; it fetches this layout through
    // video_->layout(), which would be null without it.
    new QVBoxLayout(video_);
    content_->addWidget(video_);
    failure_ = new QLabel(L10n::Item::Files::failed(), content_);
    failure_->setObjectName(QStringLiteral("talk.preview.failed"));
    failure_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(failure_, TypeScale::Style::body, TalkCallRoundButton::white());
    content_->addWidget(failure_);
    layout->addWidget(content_, 1);
}

void TalkAttachmentPreview::buildDocument()
{
    using namespace talk_attachment_preview;
    setMinimumSize(420, 360);
    auto* layout = new QVBoxLayout(this);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::m));
    auto* header = new QHBoxLayout();
    auto* title = new QLabel(file_.name, this);
    title->setObjectName(QStringLiteral("talk.preview.title"));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    auto* done = new QPushButton(L10n::Common::done(), this);
    done->setObjectName(QStringLiteral("talk.preview.done"));
    connect(done, &QPushButton::clicked, this, [this] { SheetHost::dismissSheet(this); });
    header->addWidget(title, 1);
    header->addWidget(done);
    layout->addLayout(header);

    content_ = new QStackedWidget(this);
    content_->addWidget(ProgressSpinner::centred(content_));
    content_->addWidget(new QWidget(content_));  // no picture in this layout
    if (file_.kind == AttachmentKind::audio) {
        // Plays through the shared player under its own identity, for the
        // signed-in user: its row pauses, seeks and sets the speed, and the
        // chat screens' playback bars show it.
        TalkAudioRow::Item item;
        item.id = audioId();
        item.title = file_.name;
        item.fileExtension = QFileInfo(file_.name).suffix();
        // "memo.ogg" gives "ogg", while a bare "memo" is treated as "m4a", so that the played file
        // has an extension either way.
        if (item.fileExtension.isEmpty())
            item.fileExtension = QStringLiteral("m4a");
        // The preview read the file first: playing it reads that copy
        // again, with no download to end.
        item.load = [load = load_](TalkVoicePlayback::Cancellation) { return load(); };
        auto* row = new TalkAudioRow(std::move(item),
                                     TalkAudioRow::sharedContext(DeviceStorage::currentAccount().value_or(QString())),
                                     content_);
        row->setObjectName(QStringLiteral("talk.preview.audio"));
        content_->addWidget(row);
    } else {
        content_->addWidget(new QWidget(content_));
    }
    // Fills the place of failurePage: here a failure shows in a label below the stack, and the
    // page above it stays in view.
    content_->addWidget(new QWidget(content_));
    auto* symbol = new QLabel(content_);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(SymbolTable::pixmap(u"doc", 48, Theme::textMuted().current(), devicePixelRatioF()));
    content_->addWidget(symbol);
    auto* box = new TextBox(content_);
    box->setMaximumHeight(330);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    text_ = new QPlainTextEdit(box);
    text_->setObjectName(QStringLiteral("talk.preview.text"));
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    text_->document()->setDocumentMargin(10);
    text_->setFont(TypeScale::monospaced(TypeScale::size(TypeScale::Style::caption)));
    // The box shows through: the text has no ground of its own.
    text_->setAutoFillBackground(false);
    text_->viewport()->setAutoFillBackground(false);
    boxLayout->addWidget(text_);
    // The box takes the room there is, up to its limit, at the top of the page.
    auto* textPage = new QWidget(content_);
    auto* pageLayout = new QVBoxLayout(textPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The box alone stretches: it grows to its limit before the free room
    // under it takes the rest.
    pageLayout->addWidget(box, 1);
    pageLayout->addStretch(0);
    content_->addWidget(textPage);
    layout->addWidget(content_, 1);

    auto* size = new QLabel(L10n::Formatter().fileSize(file_.size), this);
    size->setAlignment(Qt::AlignCenter);
    ThemedText::apply(size, TypeScale::Style::body, Theme::textMuted());
    layout->addWidget(size);
    failure_ = new QLabel(L10n::Item::Files::failed(), this);
    failure_->setObjectName(QStringLiteral("talk.preview.failed"));
    failure_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(failure_, TypeScale::Style::body, Theme::danger());
    layout->addWidget(failure_);
    download_ = new QPushButton(SymbolTable::icon(u"square.and.arrow.up", Theme::text()),
                                L10n::Item::Files::download(file_.name), this);
    download_->setObjectName(QStringLiteral("talk.preview.download"));
    connect(download_, &QPushButton::clicked, this, &TalkAttachmentPreview::download);
    layout->addWidget(download_, 0, Qt::AlignHCenter);
}

QCoro::Task<> TalkAttachmentPreview::loadContent(TaskGuard guard)
{
    using namespace talk_attachment_preview;
    // A video is played from a file, so it takes the way through localFile(), and a later download
    // finds that copy ready. Pictures and texts need only their bytes.
    if (file_.kind == AttachmentKind::video) {
        const std::optional<QString> path = co_await localFile();
        // The guard comes first, before any member is touched after the wait. Without a path there
        // is nothing to add, since localFile() has already updated the state.
        if (!guard || !path)
            co_return;
        player_ = new MediaPlayer(MediaPlayer::Options{}, this);
        // Connected before the source is set, so that an early failure is not missed. It may also
        // come much later, and showState() then swaps the video page for the failure.
        connect(player_, &MediaPlayer::cannotPlay, this, [this] {
            failed_ = true;
            showState();
        });
        QLayout* holder = video_->layout();
        if (circle_) {
            holder->addWidget(new CircleVideo(player_, video_));
            holder->setAlignment(Qt::AlignCenter);
        } else {
            auto* pane = new TalkVideoPane(*player_, QStringLiteral("talk.preview.video"), video_);
            pane->setContentsMargins(0, 60, 0, 60);
            holder->addWidget(pane);
        }
        // Set only once the circle or the pane exists, so that it is listening when the first
        // frame comes.
        player_->setSource(QUrl::fromLocalFile(*path));
        // A round note plays by itself; a regular video waits for the user.
        if (circle_)
            player_->play();
        showState();
        co_return;
    }
    // Audio and other documents load nothing here; their bytes are fetched when they are played or
    // downloaded.
    const bool wanted = file_.kind == AttachmentKind::image || (file_.kind == AttachmentKind::file && isTextFile(file_));
    if (!wanted)
        co_return;
    // Also holds off localFile(), which gives none while this is set, so that two loads do not run
    // side by side.
    loading_ = true;
    showState();
    const std::optional<QByteArray> fetched = co_await fetch(load_);
    if (!guard)
        co_return;
    loading_ = false;
    const QByteArray bytes = fetched.value_or(QByteArray());
    if (!fetched) {
        failed_ = true;
    } else if (file_.kind == AttachmentKind::image) {
        // Bytes that Qt cannot decode give a null image, which counts as a failure just like a
        // failed fetch.
        image_ = QImage::fromData(bytes);
        failed_ = image_.isNull();
        static_cast<TalkFittedImage*>(picture_)->setImage(image_);
    } else {
        // Stateless makes a character cut off at the end of the data an error, where the decoder
        // would otherwise hold it back for a next call. hasError() tells something only after the
        // decoding, so the text is made first.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(bytes);
        // The received size counts, not the stated one: a file announced as 1000 bytes that brings
        // 262145 is refused.
        if (bytes.size() <= textLimit && !decoder.hasError()) {
            // An empty file sets this too: the optional then holds an empty text, and showState()
            // still shows the text page.
            source_ = text;
            text_->setPlainText(text);
        } else {
            failed_ = true;
        }
    }
    showState();
}

// Static, with the loader taken by value: the coroutine uses nothing of the preview and can finish
// after the preview is gone. A loader's exception becomes none, so that callers need no try block
// around their co_await.
QCoro::Task<std::optional<QByteArray>> TalkAttachmentPreview::fetch(Loader load)
{
    try {
        co_return co_await load();
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> TalkAttachmentPreview::localFile()
{
    using namespace talk_attachment_preview;
    // A copy: co_return of a member lvalue would move the path out of it,
    // leaving the next download an empty one.
    if (localURL_)
        co_return std::optional<QString>(localURL_);
    // The second caller gets none at once and does not wait for the load under way.
    if (loading_)
        co_return std::nullopt;
    // Two different endings are watched: self goes null when the preview is destroyed, while the
    // number changes when it disappears or appears again but lives on.
    const QPointer<TalkAttachmentPreview> self(this);
    const quint64 generation = generation_;
    loading_ = true;
    showState();
    const std::optional<QByteArray> fetched = co_await fetch(load_);
    if (!self)
        co_return std::nullopt;
    const bool loaded = fetched.has_value();
    const QByteArray bytes = fetched.value_or(QByteArray());
    const bool cancelled = generation != generation_;
    std::optional<QString> written;
    // If the load began at 3 and disappear() made it 4, the bytes are dropped before anything
    // reaches the disk, as cleanUp() has already run and would not remove a new copy.
    if (loaded && !cancelled) {
        // A folder for each copy lets the file keep its own name without meeting another of the
        // same name.
        const QString folder = PrivateTemp::newFolder(QStringLiteral("preview-"));
        const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(copyName(file_.name));
        // When the write fails the folder is removed right here: copyFolder_ is not set yet, so
        // cleanUp() would not know of it.
        if (!path.isEmpty() && PrivateTemp::write(path, bytes))
            written = path;
        else if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    }
    loading_ = false;
    // A cancelled load records neither a path nor a failure, so the next appearance can try again.
    if (written) {
        localURL_ = written;
        copyFolder_ = QFileInfo(*written).absolutePath();
    }
    else if (!cancelled)
        failed_ = true;
    showState();
    co_return written;
}

void TalkAttachmentPreview::download()
{
    using namespace talk_attachment_preview;
    // Every press is a task of its own: a second one while the copy loads
    // gets none and drops nothing, so the first still opens the share sheet.
    tasks().start(QStringLiteral("export-%1").arg(++exports_), [this](TaskGuard guard) -> QCoro::Task<> {
        const std::optional<QString> path = co_await localFile();
        if (!guard || !path)
            co_return;
        // Set before present(), which takes its id; the dismiss handler from the constructor
        // clears it again.
        export_ = ExportFile{QUrl::fromLocalFile(*path)};
        // Copied for the lambda, so that building the sheet does not depend on export_, which may
        // be reset by then.
        const QUrl url = export_->url;
        share_->present(export_->id(), [url] { return new ShareSheet(url); });
    });
}

void TalkAttachmentPreview::appear()
{
    using namespace talk_attachment_preview;
    // A load begun in an earlier appearance now carries an old number and will not write its copy.
    ++generation_;
}

void TalkAttachmentPreview::disappear()
{
    using namespace talk_attachment_preview;
    cleanUp();
}

void TalkAttachmentPreview::cleanUp()
{
    using namespace talk_attachment_preview;
    // Comes first, so that a load still under way finds itself outdated and leaves no file behind
    // the removal below.
    ++generation_;
    // The names run from export-1 to the current count, as download() raises exports_ before using
    // it. The count is not reset here, so a later press does not reuse the name of an earlier
    // task.
    for (int press = 1; press <= exports_; ++press)
        tasks().cancel(QStringLiteral("export-%1").arg(press));
    // The copy it offers is about to go.
    share_->present(QString(), {});
    if (player_)
        player_->pause();
    // An audio file it started plays on in the shared player, which holds
    // its own copy; the chats' playback bars control it from here on.
    // Only the folder this preview made is removed, never one it was not sure of.
    if (!copyFolder_.isEmpty() && QFileInfo(copyFolder_).isAbsolute() && PrivateTemp::contains(copyFolder_))
        QDir(copyFolder_).removeRecursively();
    // Both are cleared together: a second pass then removes nothing, and localFile() writes a new
    // copy after the next appearance and does not return the deleted one.
    copyFolder_.clear();
    localURL_.reset();
}

void TalkAttachmentPreview::mousePressEvent(QMouseEvent* event)
{
    using namespace talk_attachment_preview;
    // A click on the dark backdrop closes a picture or video; one on what
    // it shows does not.
    if (isMedia() && event->button() == Qt::LeftButton && !onContent(event->position().toPoint()))
        SheetHost::dismissSheet(this);
    Screen::mousePressEvent(event);
}

// Looks through the visible widgets of the current page and counts only the area each one really
// fills. Plain containers are passed over, because they span the page and would turn every click
// on the backdrop into one on the content. Presses on a round video do not come here, as
// CircleVideo handles them itself.
bool TalkAttachmentPreview::onContent(const QPoint& point) const
{
    QWidget* page = content_->currentWidget();
    QList<QWidget*> shown{page};
    shown += page->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(shown)) {
        if (!widget->isVisible())
            continue;
        QRect area;
        // TalkFittedImage is a QLabel too, so it must be tested before QLabel, or its text area
        // would be measured in place of its picture. For a label only the rectangle around its
        // words counts: the failure label fills the page, yet a click beside the words still
        // closes the preview.
        if (auto* picture = qobject_cast<TalkFittedImage*>(widget))
            area = picture->shownRect();
        else if (qobject_cast<ProgressSpinner*>(widget))
            area = widget->rect();
        else if (auto* text = qobject_cast<QLabel*>(widget))
            area = QFontMetrics(text->font()).boundingRect(text->rect(), int(text->alignment()) | Qt::TextWordWrap,
                                                           text->text());
        else
            continue;
        // The areas are in each widget's own coordinates, so the point is converted from the
        // preview's first.
        if (area.contains(widget->mapFrom(this, point)))
            return true;
    }
    return false;
}

void TalkAttachmentPreview::paintEvent(QPaintEvent* event)
{
    using namespace talk_attachment_preview;
    if (!isMedia()) {
        Screen::paintEvent(event);
        return;
    }
    // The media form skips the base painting and fills itself with black at 235 of 255, about 92
    // percent, so what lies behind shows through faintly.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 235));
}

void TalkAttachmentPreview::showState()
{
    using namespace talk_attachment_preview;
    if (isMedia()) {
        // The order decides: a decoded picture wins over everything. A player that could not play
        // still exists, so failed_ has to be checked along with it to reach the failure page.
        int page = spinnerPage;
        if (!image_.isNull())
            page = picturePage;
        else if (player_ && !failed_)
            page = videoPage;
        else if (failed_)
            page = failurePage;
        content_->setCurrentIndex(page);
        update();
        return;
    }
    // The audio row stays whatever the state, and a text once read stays while a copy is loading.
    // A failure does not change the page here; it only shows the label below.
    int page = documentPage;
    if (file_.kind == AttachmentKind::audio)
        page = 2;
    else if (source_)
        page = textPage;
    else if (loading_)
        page = spinnerPage;
    content_->setCurrentIndex(page);
    failure_->setVisible(failed_);
    // A press during a load would get no file from localFile(), so the button waits until the load
    // ends.
    download_->setEnabled(!loading_);
}
