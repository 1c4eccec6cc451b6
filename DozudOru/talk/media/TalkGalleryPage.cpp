/*
 * Shows one chat image or video, moving from a spinner to the content or to a failure view with a
 * retry button. load() takes a cached image at once; otherwise run() fetches the bytes and passes
 * them to showImage() or playCopy(). Videos play from a temporary copy that the page owns and
 * deletes. attempt_ ties each fetch to the try that started it, so a late result cannot disturb a
 * newer one.
 */
#include "DozudOru/talk/media/TalkGalleryPage.h"

#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "DozudOru/talk/media/TalkVideoPane.h"
#include "DozudOru/talk/media/TalkZoomImage.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Talk.h"
#include "api/talk/TalkFileStore.h"
#include "platform/files/PrivateTemp.h"
#include "platform/media/MediaPlayer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::AttachmentKind;

TalkGalleryPage::TalkGalleryPage(TalkGalleryRules::Item item, ZazorClient client, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), client_(std::move(client)), stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("talk.gallery.page"));
    QWidget* waiting = ProgressSpinner::centred(this, 28, TalkCallRoundButton::white());
    // Has to be the first view added, because setState() shows loading by index 0.
    stack_->addWidget(waiting);

    failedView_ = new QWidget(this);
    auto* failedLayout = new QVBoxLayout(failedView_);
    failedLayout->setSpacing(int(Theme::Space::m));
    failedLayout->addStretch(1);
    auto* failedSymbol = new QLabel(failedView_);
    failedSymbol->setPixmap(SymbolTable::icon(u"exclamationmark.triangle", TalkCallRoundButton::white()).pixmap(28, 28));
    failedSymbol->setAlignment(Qt::AlignCenter);
    failedLayout->addWidget(failedSymbol);
    auto* failedText = new QLabel(L10n::Item::Files::failed(), failedView_);
    ThemedText::apply(failedText, TypeScale::Style::body, TalkCallRoundButton::white());
    failedText->setAlignment(Qt::AlignCenter);
    failedLayout->addWidget(failedText);
    auto* retryButton = new TalkCallRoundButton(QStringLiteral("talk.gallery.retry"), L10n::Talk::uploadRetry(), failedView_);
    failedLayout->addWidget(retryButton, 0, Qt::AlignCenter);
    failedLayout->addStretch(1);
    stack_->addWidget(failedView_);
    connect(retryButton, &QPushButton::clicked, this, &TalkGalleryPage::retry);
    // Comes last: with a cached image this goes straight to showImage(), which needs the stack in
    // place.
    load();
}

TalkGalleryPage::~TalkGalleryPage()
{
    // The player is a child of the page and is destroyed only after this body, so it can still be
    // paused here before its file goes.
    if (player_)
        player_->pause();
    if (local_)
        QFile::remove(*local_);
}

void TalkGalleryPage::hideEvent(QHideEvent* event)
{
    // A page out of sight (its gallery closed or hidden) plays nothing.
    if (player_)
        player_->pause();
    QWidget::hideEvent(event);
}

void TalkGalleryPage::setState(State state)
{
    // Switches views for loading and failed only. showImage() and playCopy() raise their own views
    // and set state_ directly.
    state_ = state;
    if (state == State::loading)
        stack_->setCurrentIndex(0);
    else if (state == State::failed)
        stack_->setCurrentWidget(failedView_);
}

void TalkGalleryPage::retry()
{
    // Raised before loading, so a fetch still running from the earlier try drops its result.
    ++attempt_;
    setState(State::loading);
    load();
}

void TalkGalleryPage::load()
{
    // Content already on show stays; loading again would add a second view to the stack.
    if (state_ == State::image || state_ == State::video)
        return;
    // Videos skip the cache of decoded images, since playing needs their bytes.
    if (item_.file.kind == AttachmentKind::image) {
        if (const std::optional<QImage> cached = TalkFileCache::image(item_.file.id)) {
            showImage(*cached);
            return;
        }
    }
    run(QPointer<TalkGalleryPage>(this), attempt_);
}

QCoro::Task<> TalkGalleryPage::run(QPointer<TalkGalleryPage> self, int attempt)
{
    // Copies, because the page may be deleted during the wait; the QPointer then reads null and
    // its members are out of reach.
    const ZazorClient client = self->client_;
    const TalkGalleryRules::Item item = self->item_;
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await TalkFileStore::cachedTalkFile(client, item.messageId, item.file.id);
    } catch (const std::exception&) {
    }
    // A page that went away or started again drops what arrived.
    if (!self || self->attempt_ != attempt)
        co_return;
    // The optional is empty only if the fetch threw. Zero bytes still go on, and for an image they
    // fail at decoding below.
    if (!bytes) {
        self->setState(State::failed);
        co_return;
    }
    if (item.file.kind != AttachmentKind::image) {
        self->playCopy(*bytes);
        co_return;
    }
    // Bytes that cannot be decoded give a null image, which takes the same failure view as a
    // failed download.
    const QImage image = QImage::fromData(*bytes);
    if (image.isNull()) {
        self->setState(State::failed);
        co_return;
    }
    TalkFileCache::store(image, item.file.id);
    self->showImage(image);
}

void TalkGalleryPage::showImage(const QImage& image)
{
    zoom_ = new TalkZoomImage(image, this);
    connect(zoom_, &TalkZoomImage::zoomedChanged, this, &TalkGalleryPage::zoomedChanged);
    connect(zoom_, &TalkZoomImage::tapped, this, &TalkGalleryPage::tapped);
    stack_->addWidget(zoom_);
    stack_->setCurrentWidget(zoom_);
    state_ = State::image;
}

void TalkGalleryPage::playCopy(const QByteArray& bytes)
{
    const QString folder = PrivateTemp::folder();
    const QString path = folder.isEmpty()
        ? QString()
        : QDir(folder).filePath(TalkGalleryRules::playbackCopyName(
              item_.file.name, QUuid::createUuid().toString(QUuid::WithoutBraces)));
    if (path.isEmpty() || !PrivateTemp::write(path, bytes)) {
        setState(State::failed);
        return;
    }
    // Remembered only once written; from here the destructor or dropVideo() deletes the copy.
    local_ = path;
    // A video plays as in a player: its picture and its sound, with pause
    // and a position slider under it.
    player_ = new MediaPlayer(MediaPlayer::Options{.sound = true, .pictures = true}, this);
    frame_ = new TalkVideoPane(*player_, QStringLiteral("talk.gallery.video"), this);
    frame_->setContentsMargins(0, 64, 0, 64);
    stack_->addWidget(frame_);
    stack_->setCurrentWidget(frame_);
    // Connected before the source is set, so that an error reported while opening it is not
    // missed.
    connect(player_, &MediaPlayer::cannotPlay, this, &TalkGalleryPage::dropVideo);
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
    state_ = State::video;
}

void TalkGalleryPage::dropVideo()
{
    // A repeated cannotPlay finds the pointer cleared and does nothing.
    if (!player_)
        return;
    // Deleted later: this runs inside the player's own signal. The pane
    // that shows the player goes first.
    stack_->removeWidget(frame_);
    frame_->deleteLater();
    frame_ = nullptr;
    player_->deleteLater();
    player_ = nullptr;
    if (local_)
        QFile::remove(*local_);
    // Cleared so that the destructor does not try to delete the copy again.
    local_.reset();
    setState(State::failed);
}
