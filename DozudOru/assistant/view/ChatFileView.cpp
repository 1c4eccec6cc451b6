/*
 * Shows a chat attachment either as a rounded picture, fetched when the view appears, or as a chip
 * with an icon and the file name. The constructor builds child widgets for the chip only; a
 * picture is painted by hand, and its size runs through imageSize for both layout and drawing. The
 * load task fills image_ once and then asks for a new layout and a repaint.
 */
#include "DozudOru/assistant/view/ChatFileView.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace chat_file_view {

constexpr double imageRadius = 14;
constexpr double chipRadius = 8;

} // namespace chat_file_view

ChatFileView::ChatFileView(QString chatId, Components::Schemas::AiChatFile file, Fetch fetch, QWidget* parent)
    : Screen(parent), chatId_(std::move(chatId)), file_(std::move(file)), fetch_(std::move(fetch))
{
    setObjectName(QStringLiteral("assistant.file"));
    setAccessibleName(file_.name);
    if (!isImage()) {
        auto* layout = new QHBoxLayout(this);
        const int pad = int(Theme::Space::s);
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(int(Theme::Space::xs));
        auto* icon = new QLabel(this);
        icon->setPixmap(SymbolTable::pixmap(u"doc", TypeScale::size(TypeScale::Style::footnote), Theme::text().current()));
        chip_ = new QLabel(file_.name, this);
        ThemedText::apply(chip_, TypeScale::Style::footnote, Theme::text());
        layout->addWidget(icon);
        layout->addWidget(chip_);
    }
    // With a fixed policy the view gets exactly its size hint, so load must call updateGeometry
    // once the picture replaces the placeholder's size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addAppearanceTask(QStringLiteral("preview"), [this](TaskGuard guard) { return load(guard); });
    setTaskId(QStringLiteral("preview"), file_.id);
}

bool ChatFileView::isImage() const
{
    return file_.kind == Components::Schemas::AttachmentKind::image;
}

// Leaves at once for a chip, for a picture already held or without a fetcher, so appearing again
// costs no second download.
QCoro::Task<> ChatFileView::load(TaskGuard guard)
{
    if (!isImage() || !image_.isNull() || !fetch_)
        co_return;
    QByteArray bytes;
    try {
        bytes = co_await fetch_(chatId_, file_.id);
    } catch (const std::exception&) {
        // The placeholder stays; the next appearance tries again.
        co_return;
    }
    // The view may have gone or the task been replaced during the wait, so the guard comes before
    // any member is touched.
    if (!guard)
        co_return;
    const QImage image = QImage::fromData(bytes);
    // Bytes that are no readable picture leave image_ null, which keeps the placeholder and lets a
    // later run fetch again.
    if (image.isNull())
        co_return;
    image_ = image;
    updateGeometry();
    update();
}

QSize ChatFileView::imageSize() const
{
    if (image_.isNull())
        return {placeholderWidth, placeholderHeight};
    // Fits the longer side to 260 and keeps the proportions: 1000 × 500 becomes 260 × 130. Smaller
    // pictures grow by the same rule, so 100 × 50 also becomes 260 × 130.
    return image_.size().scaled(QSize(maxSide, maxSide), Qt::KeepAspectRatio);
}

QSize ChatFileView::sizeHint() const
{
    if (!isImage())
        return QWidget::sizeHint();
    return imageSize();
}

void ChatFileView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isImage()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface2().current());
        painter.drawRoundedRect(rect(), chat_file_view::chipRadius, chat_file_view::chipRadius);
        return;
    }
    const QRectF box(QPointF(0, 0), QSizeF(imageSize()));
    QPainterPath clip;
    clip.addRoundedRect(box, chat_file_view::imageRadius, chat_file_view::imageRadius);
    if (image_.isNull()) {
        painter.fillPath(clip, Theme::surface2().current());
        return;
    }
    // The picture itself has square corners; clipping to the path rounds them.
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, image_);
}
