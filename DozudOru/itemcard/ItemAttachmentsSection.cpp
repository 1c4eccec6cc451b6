/*
 * Lists an item's attachments, images as thumbnails in a strip and other files as rows, and lets
 * the user add, open, share and remove them. refresh() is the one place that brings the widgets in
 * line with the model; the model's signals, setFailure() and a finished preview all lead to it.
 * The coroutines wait on the model and check a QPointer afterwards, since the section may be
 * destroyed meanwhile. previews_ and loading_ outlast the thumbnails, which are thrown away and
 * rebuilt whenever the list or a preview changes.
 */
#include "DozudOru/itemcard/ItemAttachmentsSection.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/shims/UIImage.h"
#include "DozudOru/itemcard/AttachmentShare.h"
#include "DozudOru/itemcard/AttachmentViewer.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "DozudOru/root/share/ImageFileFilter.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/ElidedLabel.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMimeDatabase>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace item_attachments_section {

constexpr int thumbnailSide = 88;
constexpr int thumbnailRadius = 10;
constexpr double jpegQuality = 0.85;

// A thumbnail's square: the picture filling it (its overflow cut off), or,
// until the preview arrives, a faint muted field; either with round corners.
QPixmap thumbnailSquare(const std::optional<QImage>& picture, qreal ratio)
{
    const int side = thumbnailSide;
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 it holds
    // 176x176 pixels, while the painter still works in a square of 88.
    QPixmap square(QSize(side, side) * ratio);
    square.setDevicePixelRatio(ratio);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, side, side), thumbnailRadius, thumbnailRadius);
    painter.setClipPath(shape);
    if (picture) {
        const QImage filled = picture->scaled(QSize(side, side) * ratio, Qt::KeepAspectRatioByExpanding,
                                              Qt::SmoothTransformation);
        // Centres the crop on the longer side. At a ratio of 1 a 400x200 picture is scaled to
        // 176x88, and the source starts at x = (176 - 88) / 2 = 44, cutting 44 pixels from each
        // end.
        const QRectF source((filled.width() - side * ratio) / 2, (filled.height() - side * ratio) / 2, side * ratio,
                            side * ratio);
        painter.drawImage(QRectF(0, 0, side, side), filled, source);
    } else {
        QColor faint = Theme::textMuted().current();
        faint.setAlphaF(0.1);
        painter.fillPath(shape, faint);
    }
    return square;
}

QStringList chooseFiles(QWidget* parent, bool photos, int limit)
{
    if (!photos) {
        // A single file is picked here and the limit plays no part; a cancelled dialog gives an
        // empty list in both branches, which pick() takes as nothing to do.
        const QString path = QFileDialog::getOpenFileName(parent, L10n::Item::Files::file());
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    const QStringList paths = QFileDialog::getOpenFileNames(
        parent, L10n::Item::Files::photo(), QString(), ImageFileFilter::text());
    // The dialog itself sets no bound on the selection, so the surplus is dropped here: the first
    // `limit` paths stay, in the dialog's order.
    return paths.mid(0, limit);
}

QString symbolOf(const Attachment& attachment)
{
    if (attachment.kind == QLatin1String("audio"))
        return "waveform"_sym;
    if (attachment.kind == QLatin1String("video"))
        return "film"_sym;
    // Any other kind, known or not, gets the plain document symbol.
    return "doc"_sym;
}

}  // namespace item_attachments_section

ItemAttachmentsSection::ItemAttachmentsSection(ItemCardModel& model, QWidget* parent)
    : QWidget(parent), model_(model), header_(new QLabel(this)),
      privateNotice_(new QLabel(L10n::Item::Files::privateSpace(), this)), strip_(new HorizontalStrip(int(Theme::Space::s), QMargins(), this)),
      rows_(new QVBoxLayout), attach_(new QToolButton(this)),
      busy_(new ProgressSpinner(16, this)), failureLine_(new QLabel(this)), sheets_(new SheetHost(this))
{
    setObjectName(QStringLiteral("item.files"));
    header_->setObjectName(QStringLiteral("item.files.header"));
    header_->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    privateNotice_->setObjectName(QStringLiteral("item.files.private"));
    privateNotice_->setWordWrap(true);
    privateNotice_->setFont(TypeScale::font(TypeScale::Style::footnote));
    strip_->setObjectName(QStringLiteral("item.files.strip"));
    strip_->showBar();

    attach_->setObjectName(QStringLiteral("item.files.add"));
    attach_->setText(L10n::Item::Files::add());
    attach_->setIcon(SymbolTable::icon("paperclip"_sym, Theme::primary()));
    attach_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    attach_->setPopupMode(QToolButton::InstantPopup);
    attach_->setAutoRaise(true);
    MenuAction photo(QStringLiteral("item.files.photo"), L10n::Item::Files::photo(), [this] { pick(true); });
    photo.symbol = "photo"_sym;
    MenuAction file(QStringLiteral("item.files.file"), L10n::Item::Files::file(), [this] { pick(false); });
    file.symbol = "doc"_sym;
    ActionMenu::attach(attach_, {photo, file});
    auto* attachRow = new QHBoxLayout;
    attachRow->addWidget(attach_);
    attachRow->addStretch();
    busy_->setObjectName(QStringLiteral("item.files.uploading"));
    attachRow->addWidget(busy_);

    failureLine_->setObjectName(QStringLiteral("item.files.failure"));
    failureLine_->setWordWrap(true);
    failureLine_->setFont(TypeScale::font(TypeScale::Style::footnote));
    sheets_->setObjectName(QStringLiteral("item.files.sheets"));
    // This host carries two sorts of sheet, told apart by the start of their identity. Closing a
    // "viewer:" sheet leaves the share folder alone.
    sheets_->setOnDismiss([](const QString& identity) {
        // The shared copy goes with its sheet.
        if (identity.startsWith(QLatin1String(AttachmentShare::sheetPrefix))) {
            try {
                ShareFiles::clearShareFolder();
            } catch (const ShareFiles::Error&) {
            }
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(header_);
    layout->addWidget(privateNotice_);
    layout->addWidget(strip_);
    layout->addLayout(rows_);
    layout->addLayout(attachRow);
    layout->addWidget(failureLine_);
    // refresh() reads everything anew from the model, so the three signals need no arguments and
    // may come in any order or more than once.
    connect(&model_, &ItemCardModel::itemChanged, this, &ItemAttachmentsSection::refresh);
    connect(&model_, &ItemCardModel::filesChanged, this, &ItemAttachmentsSection::refresh);
    connect(&model_, &ItemCardModel::spacesChanged, this, &ItemAttachmentsSection::refresh);
    refresh();
}

int ItemAttachmentsSection::photoRoom(const std::optional<FilesConfig>& config, int count)
{
    // Never below one, so the photo dialog's limit stays usable: with maxPerItem 10, 7 attachments
    // leave 3, while 10 or more still give 1. One is also the answer before the configuration is
    // known.
    return config ? std::max<qint64>(1, config->maxPerItem - count) : 1;
}

void ItemAttachmentsSection::refresh()
{
    const QList<Attachment> all = model_.item().allAttachments();
    const std::optional<FilesConfig>& config = model_.filesConfig();
    const bool enabled = config && config->attachmentsEnabled;
    const bool isPrivate = model_.isPrivateSpace();
    // An item with attachments keeps the section in view even when attaching is switched off; only
    // the add button goes then. A private space shows the section for its notice.
    setVisible(isPrivate || enabled || !all.isEmpty());

    header_->setText(config && !isPrivate ? L10n::Item::Files::title({qint64(all.size()), config->maxPerItem})
                                          : L10n::Item::Files::titleShort());
    privateNotice_->setVisible(isPrivate);
    CardStyle::tint(privateNotice_, QPalette::WindowText, Theme::textMuted());

    QStringList ids;
    // The key joins the id with whether its preview is there, so "a1/0" turns into "a1/1" when the
    // picture arrives and the comparison below sees a change. Refreshes that change neither keep
    // the widgets, and with them the strip's scroll position and any press in progress.
    for (const Attachment& attachment : all)
        ids.append(attachment.id + QLatin1Char('/') + QString::number(previews_.contains(attachment.id)));
    if (ids != shownIds_) {
        // Recorded before the thumbnails are made: a preview that arrives during the loop then
        // differs from this key, and the refresh it queues rebuilds the square with its picture.
        shownIds_ = ids;
        strip_->clear();
        // The row may be the one whose click or menu led here, so it is hidden at once but deleted
        // only when control is back in the event loop. Deleting the layout item does not delete
        // its widget.
        while (QLayoutItem* old = rows_->takeAt(0)) {
            old->widget()->hide();
            old->widget()->deleteLater();
            delete old;
        }
        for (const Attachment& attachment : all) {
            if (attachment.isImage())
                strip_->addWidget(thumbnail(attachment));
            else
                rows_->addWidget(fileRow(attachment));
        }
    }
    bool hasImages = false;
    for (const Attachment& attachment : all)
        hasImages = hasImages || attachment.isImage();
    // Visibility is set outside the rebuild because the space can turn private, or stop being so,
    // while the list of attachments stays the same.
    strip_->setVisible(!isPrivate && hasImages);
    for (int i = 0; i < rows_->count(); ++i)
        rows_->itemAt(i)->widget()->setVisible(!isPrivate);

    attach_->setVisible(!isPrivate && enabled);
    // Closed during an upload, so a second one can't be started from here, and closed at the
    // limit: 10 of 10 disables it, 9 of 10 does not.
    attach_->setEnabled(!model_.isUploading() && (!config || all.size() < config->maxPerItem));
    busy_->setVisible(model_.isUploading());
    failureLine_->setVisible(failure_.has_value());
    failureLine_->setText(failure_.value_or(QString()));
    CardStyle::tint(failureLine_, QPalette::WindowText, Theme::danger());
}

QWidget* ItemAttachmentsSection::thumbnail(const Attachment& attachment)
{
    auto* button = new QToolButton(strip_);
    button->setObjectName(QStringLiteral("item.files.thumb.") + attachment.id);
    button->setAutoRaise(true);
    const int side = item_attachments_section::thumbnailSide;
    button->setFixedSize(side, side);
    button->setIconSize(QSize(side, side));
    button->setAccessibleName(L10n::Item::Files::open(attachment.name));
    // Taken from the section, as the new button has not been laid out in its window yet.
    const qreal ratio = devicePixelRatioF();
    if (previews_.contains(attachment.id)) {
        button->setIcon(item_attachments_section::thumbnailSquare(previews_.value(attachment.id), ratio));
    } else {
        // Until its preview comes the square turns a spinner.
        button->setIcon(item_attachments_section::thumbnailSquare(std::nullopt, ratio));
        auto* waiting = new QHBoxLayout(button);
        waiting->setContentsMargins(0, 0, 0, 0);
        auto* spinner = new ProgressSpinner(20, button);
        spinner->setObjectName(QStringLiteral("item.files.thumb.loading"));
        // The spinner lies over the button; without this it would take the clicks in the middle of
        // the square, which should open the viewer even while the preview loads.
        spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        waiting->addWidget(spinner, 0, Qt::AlignCenter);
        // Runs as far as its first real wait before returning, and returns at once if the preview
        // is already being fetched.
        loadPreview(attachment);
    }
    // The attachment is captured by value: the reference points into the list that refresh()
    // holds, which is gone by the time of a click.
    connect(button, &QToolButton::clicked, this, [this, attachment] { openImage(attachment); });
    MenuAction remove(QStringLiteral("item.files.remove"), L10n::Item::Files::remove(attachment.name),
                      [this, attachment] { askRemove(attachment); });
    remove.symbol = "trash"_sym;
    remove.destructive = true;
    ActionMenu::setContextActions(button, {remove});
    return button;
}

QWidget* ItemAttachmentsSection::fileRow(const Attachment& attachment)
{
    auto* row = new QToolButton(this);
    row->setObjectName(QStringLiteral("item.files.row.") + attachment.id);
    row->setAutoRaise(true);
    // The row spans the section's width and keeps its height, so that the elided name gets all the
    // room there is.
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The symbol, then the name on one line over its size in small muted
    // type; the labels let every click through to the row.
    auto* line = new QHBoxLayout(row);
    const int pad = int(Theme::Space::xs);
    line->setContentsMargins(pad, pad, pad, pad);
    line->setSpacing(int(Theme::Space::s));
    const int side = TypeScale::size(TypeScale::Style::title3);
    auto* symbol = new QLabel(row);
    symbol->setPixmap(SymbolTable::icon(item_attachments_section::symbolOf(attachment), Theme::primary()).pixmap(side, side));
    line->addWidget(symbol);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* name = new ElidedLabel(attachment.name, row);
    name->setObjectName(QStringLiteral("item.files.name"));
    ThemedText::apply(name, TypeScale::font(TypeScale::Style::body), Theme::text());
    column->addWidget(name);
    auto* size = new QLabel(L10n::Formatter().fileSize(attachment.size), row);
    size->setObjectName(QStringLiteral("item.files.size"));
    ThemedText::apply(size, TypeScale::font(TypeScale::Style::caption), Theme::textMuted());
    column->addWidget(size);
    line->addLayout(column, 1);
    for (QWidget* part : std::initializer_list<QWidget*>{symbol, name, size})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button measures only its own text: the two lines set its height.
    row->setMinimumHeight(line->sizeHint().height());
    row->setAccessibleName(L10n::Item::Files::download(attachment.name));
    // A click downloads the file and offers it to share; the menu removes it.
    connect(row, &QToolButton::clicked, this, [this, attachment] { share(attachment); });
    MenuAction remove(QStringLiteral("item.files.remove"), L10n::Common::delete_(),
                      [this, attachment] { askRemove(attachment); });
    remove.symbol = "trash"_sym;
    remove.destructive = true;
    ActionMenu::setContextActions(row, {remove});
    return row;
}

void ItemAttachmentsSection::setFailure(const std::optional<QString>& failure)
{
    // Passing no value clears the line. The refresh is needed because failure_ has no signal of
    // its own.
    failure_ = failure;
    refresh();
}

void ItemAttachmentsSection::pick(bool photos)
{
    // Counts all attachments, not just images, since the limit holds for the item as a whole.
    const int room = photoRoom(model_.filesConfig(), int(model_.item().allAttachments().size()));
    const QStringList paths = item_attachments_section::chooseFiles(this, photos, room);
    if (paths.isEmpty())
        return;
    if (photos)
        uploadPhotos(paths);
    else
        importFile(paths.first());
}

// The paths are taken by value so that the coroutine owns the list it walks across its waits; a
// reference would dangle once pick() returns. The loop awaits each upload before it encodes the
// next photo, so only one JPEG is held at a time.
QCoro::Task<> ItemAttachmentsSection::uploadPhotos(QStringList paths)
{
    QPointer<ItemAttachmentsSection> self(this);
    setFailure(std::nullopt);
    for (const QString& path : paths) {
        // Photos go up re-encoded as JPEG, one at a time, in order.
        const std::optional<QByteArray> jpeg = UIImage(QImage(path)).jpegData(item_attachments_section::jpegQuality);
        // A picture that can't be encoded is passed over with the failure shown, and the rest
        // still go up.
        if (!jpeg) {
            setFailure(L10n::Item::Files::failed());
            continue;
        }
        const QString name =
            QStringLiteral("photo-%1.jpg").arg(model_.data().clock().now().toSecsSinceEpoch());
        const std::optional<QString> refused = co_await model_.upload(name, QStringLiteral("image/jpeg"), *jpeg);
        if (!self)
            co_return;
        // A refusal, by contrast, ends the run: the photos after it are not sent, and those before
        // it stay attached.
        if (refused) {
            setFailure(refused);
            co_return;
        }
    }
}

QCoro::Task<> ItemAttachmentsSection::importFile(QString path)
{
    QPointer<ItemAttachmentsSection> self(this);
    setFailure(std::nullopt);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setFailure(L10n::Item::Files::failed());
        co_return;
    }
    const QByteArray bytes = file.readAll();
    // Judged by the file's extension alone, without looking into the content; an unknown extension
    // gives Qt's default type, application/octet-stream.
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    const std::optional<QString> refused = co_await model_.upload(QFileInfo(path).fileName(), mime, bytes);
    // No value means the upload went through, and passing it on keeps the failure line hidden.
    if (self)
        setFailure(refused);
}

QCoro::Task<> ItemAttachmentsSection::loadPreview(Attachment attachment)
{
    // Every rebuild of the strip asks again for each missing preview. With two images loading, the
    // first to arrive rebuilds both squares, and loading_ keeps the second from being fetched
    // twice.
    if (previews_.contains(attachment.id) || loading_.contains(attachment.id))
        co_return;
    QPointer<ItemAttachmentsSection> self(this);
    loading_.insert(attachment.id);
    const std::optional<QByteArray> bytes = co_await model_.fileData(attachment, false);
    if (!self)
        co_return;
    // Taken out whatever the outcome, so that after a failed fetch or an undecodable picture a
    // later rebuild can try again. The id must have been inserted before the wait for this to pair
    // up.
    loading_.remove(attachment.id);
    QImage image;
    if (bytes && image.loadFromData(*bytes)) {
        previews_.insert(attachment.id, image);
        // Queued: an answer at hand arrives while the squares are still
        // being made, and making them again in the middle would leave one
        // twice.
        QMetaObject::invokeMethod(this, &ItemAttachmentsSection::refresh, Qt::QueuedConnection);
    }
}

QCoro::Task<> ItemAttachmentsSection::share(Attachment attachment)
{
    QPointer<ItemAttachmentsSection> self(this);
    const std::optional<QByteArray> bytes = co_await model_.fileData(attachment, false);
    // With the section gone nothing is offered or reported; otherwise false covers both missing
    // bytes and a copy that could not be written.
    if (self && !AttachmentShare::offer(*sheets_, bytes, attachment.name))
        setFailure(L10n::Item::Files::failed());
}

void ItemAttachmentsSection::openImage(const Attachment& attachment)
{
    // Hands over the picture as it stands now. Without a preview the viewer opens with its
    // spinner, and the attachment can still be shared or removed from there.
    const std::optional<QImage> image =
        previews_.contains(attachment.id) ? std::optional<QImage>(previews_.value(attachment.id)) : std::nullopt;
    sheets_->present(QStringLiteral("viewer:") + attachment.id,
                     [this, attachment, image] { return new AttachmentViewer(model_, attachment, image); });
}

void ItemAttachmentsSection::askRemove(const Attachment& attachment)
{
    // The question doesn't block, so the answer comes after this method has returned; the pointer
    // covers a section destroyed in between. Cancel, or closing the box, leaves the attachment
    // alone.
    QPointer<ItemAttachmentsSection> self(this);
    CardConfirmation::ask(this, QStringLiteral("item.files.removeConfirm"), L10n::Item::Files::removeConfirm(), QString(),
                          L10n::Item::Files::remove(attachment.name), [self, attachment] {
                              if (self)
                                  self->remove(attachment);
                          });
}

QCoro::Task<> ItemAttachmentsSection::remove(Attachment attachment)
{
    QPointer<ItemAttachmentsSection> self(this);
    const std::optional<QString> refused = co_await model_.removeAttachment(attachment);
    // A refusal is shown and a success clears the line; setFailure() refreshes in either case, so
    // the list is compared with the model again.
    if (self)
        setFailure(refused);
}
