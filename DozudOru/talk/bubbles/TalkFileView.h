#pragma once

#include "DozudOru/talk/library/TalkAudioRow.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkFile.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>

#include <functional>
#include <optional>

class SheetHost;
class TalkThumbnails;

// One file of a chat message as a widget of its own, for screens that lay
// files out with widgets (the chat's library, its grid and its documents): a picture's thumbnail, a
// video's poster with its play badge (round for a video note), a document
// row with its name and size, or, for an audio file, a row that plays it in
// place through the shared player. A click opens the gallery of the host
// when it offers one (pictures and videos that are no video note), else the
// attachment preview; an audio file's row takes its own clicks. It has no
// menu of its own: the preview saves a copy. Thumbnails come lazily through
// the shared image cache; while one loads, a placeholder of the same size
// stands in its place.
class TalkFileView : public QAbstractButton {
    Q_OBJECT
public:
    // Shows a picture or video in the host's gallery.
    using GalleryOpener = std::function<void(const QString& messageId, const Components::Schemas::TalkFile& file)>;

    static constexpr int rowMaxWidth = 280;
    static constexpr int placeholderWidth = 240;
    static constexpr int placeholderHeight = 180;

    // An audio file plays through the shared player for the signed-in user.
    TalkFileView(QString messageId, Components::Schemas::TalkFile file, ZazorClient client, bool tiled,
                 bool roundVideo, QWidget* parent = nullptr);
    // An audio file plays through the player and call state of `audio`.
    TalkFileView(QString messageId, Components::Schemas::TalkFile file, ZazorClient client, bool tiled,
                 bool roundVideo, TalkAudioRow::Context audio, QWidget* parent = nullptr);
    ~TalkFileView() override;

    const Components::Schemas::TalkFile& file() const { return file_; }
    const QImage& image() const { return image_; }
    // Draws as a document row (files that are neither pictures, videos nor
    // audio, when they are not tiles).
    bool isRow() const;
    // The row that plays an audio file; none for other kinds.
    TalkAudioRow* audioRow() const { return audioRow_; }
    // The label shown to screen readers and as the tooltip.
    QString accessibleLabel() const;

    void setGalleryOpener(GalleryOpener opener) { gallery_ = std::move(opener); }

    // The click: the gallery or the preview.
    void open();
    // Fetches the thumbnail unless it is cached already.
    void loadThumbnail();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return tiled_ && !audioRow_; }
    int heightForWidth(int width) const override { return width; }

Q_SIGNALS:
    // The preview sheet opened or closed.
    void previewChanged(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Without a context an audio file takes the shared one.
    TalkFileView(QString messageId, Components::Schemas::TalkFile file, ZazorClient client, bool tiled,
                 bool roundVideo, std::optional<TalkAudioRow::Context> audio, QWidget* parent);
    QString cacheKey() const;
    bool isMedia() const;
    void addAudioRow(std::optional<TalkAudioRow::Context> context);
    void paintTile(QPainter& painter, const QRect& box);
    void paintRow(QPainter& painter);
    void paintPlayBadge(QPainter& painter, const QRectF& centre);

    QString messageId_;
    Components::Schemas::TalkFile file_;
    ZazorClient client_;
    bool tiled_;
    bool roundVideo_;
    QImage image_;
    GalleryOpener gallery_;
    TalkThumbnails* thumbnails_;
    SheetHost* sheets_;
    TalkAudioRow* audioRow_ = nullptr;
};
