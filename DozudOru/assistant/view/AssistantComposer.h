#pragma once

#include "DozudOru/assistant/view/AssistantComposerRules.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/AiChatFile.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppData;
class AssistantModelChip;
class AssistantModel;
class HorizontalStrip;
class QHBoxLayout;
class QLabel;
class QPainter;
class QToolButton;
class QVBoxLayout;
class SheetHost;
class TalkMessageInput;

// The input area under the assistant chat: the text field, the files that
// wait to go with the next message, the attach menu, voice, send or stop,
// and a chip with the model of the open chat. Files are uploaded to the
// service as soon as they are picked; the message then carries their
// records. A message the model refuses stays in the field.
class AssistantComposer : public QWidget {
    Q_OBJECT
public:
    // The session's client at the moment of an upload.
    using Client = std::function<ZazorClient()>;
    // Makes the voice capture sheet: given `send`, it sends the recording
    // with its text as a voice message; else its transcript goes to `use`.
    using CaptureSheet = std::function<QWidget*(VoiceCaptureSheet::SendVoice send, std::function<void(QString)> use)>;

    AssistantComposer(AssistantModel& model, AppData& data, Client client, QWidget* parent = nullptr);

    // In place of the account's own capture sheet, which the composer makes
    // unless told otherwise.
    void setCaptureSheet(CaptureSheet sheet) { captureSheet_ = std::move(sheet); }

    QString text() const;
    void setText(const QString& text);
    const QList<Components::Schemas::AiChatFile>& files() const { return files_; }
    bool isUploading() const { return uploading_; }
    const std::optional<QString>& voiceNotice() const { return voiceNotice_; }
    bool sendsVoice() const { return sendsVoice_; }
    AssistantComposerRules::Control control() const;

    TalkMessageInput* input() const { return input_; }

    // Sends the text and the files; both are cleared when the model takes
    // the message.
    void send();
    void stop();
    void openVoiceCapture();
    void useTranscript(const QString& transcript);
    // Sends a recording with its transcript as a voice message, without the
    // field's text or files; false when the model refuses it.
    bool sendVoice(const QString& transcript, const QByteArray& wav);
    // Uploads pictures (at most five) one after the other, as JPEG; a pick
    // of more says that only the first five go.
    void attachPhotos(const QStringList& paths);
    // Uploads one file as it is.
    void attachFile(const QString& path);
    void remove(const QString& fileId);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AssistantComposerRules::Inputs inputs() const;
    // Lays the input row out for the standard or the world look.
    void applyLook();
    void paintWorldBar(QPainter& painter);
    void refresh();
    void rebuildChips();
    QWidget* fileChip(const Components::Schemas::AiChatFile& file);
    void restoreUnsent();
    void takeDraft();
    void setUploading(bool uploading);
    void setVoiceNotice(const std::optional<QString>& notice);
    void pickPhotos();
    void pickFile();
    // Uploads one file and attaches it; false when the composer is gone.
    QCoro::Task<bool> upload(TaskGuard guard, QString name, QString mime, QByteArray bytes);
    QCoro::Task<> uploadPhotos(TaskGuard guard, QStringList paths, bool cut);
    QCoro::Task<> uploadFile(TaskGuard guard, QString path);

    QPointer<AssistantModel> model_;
    QPointer<AppData> data_;
    Client client_;
    CaptureSheet captureSheet_;
    KeyedTasks* tasks_;
    SheetHost* captureHost_;
    QList<Components::Schemas::AiChatFile> files_;
    bool uploading_ = false;
    bool sendsVoice_ = false;
    bool showsCapture_ = false;
    bool pixel_ = false;
    // Whether the column starts with the world look's stretch.
    bool topSpace_ = false;
    std::optional<QString> voiceNotice_;
    std::optional<QString> lastUnsentText_;
    HorizontalStrip* chipStrip_;
    QLabel* notice_;
    QVBoxLayout* column_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QToolButton* attach_;
    TalkMessageInput* input_;
    QToolButton* send_;
    QToolButton* stop_;
    QToolButton* voice_;
    AssistantModelChip* modelChip_;
};
