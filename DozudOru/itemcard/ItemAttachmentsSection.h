#pragma once

#include "api/records/Attachment.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

class ItemCardModel;
class HorizontalStrip;
class QLabel;
class QToolButton;
class QVBoxLayout;
class SheetHost;
struct FilesConfig;

// The item's files: images as a strip of thumbnails that open in the
// attachment viewer, other files as rows that download the file and offer
// it to share, the attach menu (photos or any file from disk) and the last
// failure.
class ItemAttachmentsSection : public QWidget {
    Q_OBJECT
public:
    explicit ItemAttachmentsSection(ItemCardModel& model, QWidget* parent = nullptr);

    // How many photos one pick may add: the room left, at least 1.
    static int photoRoom(const std::optional<FilesConfig>& config, int count);

    const std::optional<QString>& failure() const { return failure_; }
    const QHash<QString, QImage>& previews() const { return previews_; }

    void refresh();
    QCoro::Task<> uploadPhotos(QStringList paths);
    QCoro::Task<> importFile(QString path);
    QCoro::Task<> loadPreview(Attachment attachment);
    // Saves a copy into the share folder and offers it.
    QCoro::Task<> share(Attachment attachment);
    QCoro::Task<> remove(Attachment attachment);
    // Shows an image attachment in the viewer.
    void openImage(const Attachment& attachment);
    void askRemove(const Attachment& attachment);

private:
    QWidget* thumbnail(const Attachment& attachment);
    QWidget* fileRow(const Attachment& attachment);
    void setFailure(const std::optional<QString>& failure);
    void pick(bool photos);

    ItemCardModel& model_;
    std::optional<QString> failure_;
    QHash<QString, QImage> previews_;
    QSet<QString> loading_;
    QStringList shownIds_;
    QLabel* header_;
    QLabel* privateNotice_;
    HorizontalStrip* strip_;
    QVBoxLayout* rows_;
    QToolButton* attach_;
    QWidget* busy_;
    QLabel* failureLine_;
    SheetHost* sheets_;
};
