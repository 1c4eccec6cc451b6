#pragma once

#include "DozudOru/root/share/ExportFile.h"
#include "api/schema/Schemas/TalkFile.h"
#include "design-system/ui/Screen.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>

#include <functional>
#include <optional>

class MediaPlayer;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class SheetHost;

// The full-size preview of one chat file. Pictures and videos show on a
// dark backdrop (a round video note plays by itself in a circle and pauses
// on a click); documents show their size, small text files their text, and
// audio plays through the shared player in a row with its controls, until
// the preview goes. A video that cannot be played
// shows the failure. Download writes a private copy and
// offers it on the share sheet. The copy is deleted when the preview goes.
class TalkAttachmentPreview : public Screen {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<QByteArray>()>;

    static constexpr qint64 textLimit = 262144;

    TalkAttachmentPreview(Components::Schemas::TalkFile file, bool circle, Loader load, QWidget* parent = nullptr);
    ~TalkAttachmentPreview() override;

    // Whether the file's text is shown: small enough, and a text type by
    // its MIME type or its name's extension (in any letter case).
    static bool isTextFile(const Components::Schemas::TalkFile& file);
    // The name of the private copy: the name's last path component, or
    // "attachment" when that is empty, "." or "..".
    static QString copyName(const QString& fileName);

    // Writes (once) and gives the private copy; none while a load runs or
    // after a failure.
    QCoro::Task<std::optional<QString>> localFile();
    // The Download buttons' action: the copy goes on the share sheet.
    void download();
    // The file the share sheet offers while it is up.
    const std::optional<ExportFile>& exportFile() const { return export_; }

    bool failed() const { return failed_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& source() const { return source_; }
    const std::optional<QString>& localPath() const { return localURL_; }
    MediaPlayer* player() const { return player_; }

protected:
    void appear() override;
    void disappear() override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The loader's bytes, or none when it fails.
    static QCoro::Task<std::optional<QByteArray>> fetch(Loader load);
    bool isMedia() const;
    // The audio file's identity in the shared player.
    QString audioId() const;
    void buildMedia();
    void buildDocument();
    QCoro::Task<> loadContent(TaskGuard guard);
    void showState();
    void cleanUp();
    // The press lands on the picture, video, text or spinner shown, not on
    // the backdrop around it.
    bool onContent(const QPoint& point) const;

    Components::Schemas::TalkFile file_;
    bool circle_;
    Loader load_;
    std::optional<ExportFile> export_;
    SheetHost* share_;
    QImage image_;
    MediaPlayer* player_ = nullptr;
    std::optional<QString> localURL_;
    // The UUID folder of the copy, removed with the preview.
    QString copyFolder_;
    std::optional<QString> source_;
    bool failed_ = false;
    bool loading_ = false;
    // Counts appearances: a copy that lands after the preview went is dropped.
    quint64 generation_ = 0;
    // Download presses so far, each its own task.
    int exports_ = 0;
    QStackedWidget* content_ = nullptr;
    QLabel* picture_ = nullptr;
    QWidget* video_ = nullptr;
    QLabel* failure_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* download_ = nullptr;
};
