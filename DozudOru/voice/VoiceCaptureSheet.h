#pragma once

#include "DozudOru/app/ScenePhase.h"
#include "DozudOru/voice/VoiceCaptureModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class LevelWave;
class VoiceLanguagePicker;
class QLabel;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class SheetHost;
class ZazorButton;

// The one dictation sheet: it starts recording when it shows (or, asked to
// wait for input, once the user presses Record), turns the
// take into text, lets the user read and edit it, and hands the final text
// to `onUse`. Given `onSendVoice` it sends a voice message instead: the
// final text with the recording's WAV. Closing it any other way hands
// nothing over.
class VoiceCaptureSheet : public QWidget {
    Q_OBJECT
public:
    // Answers whether the voice message was taken; a refusal keeps the sheet
    // open with the recording, to be sent again.
    using SendVoice = std::function<bool(const QString& text, const QByteArray& wav)>;

    VoiceCaptureSheet(VoiceCaptureModel* model, std::function<void(QString)> onUse, QWidget* parent = nullptr);
    VoiceCaptureSheet(VoiceCaptureModel* model, SendVoice onSendVoice, std::function<void(QString)> onUse,
                      QWidget* parent = nullptr);

    // Makes the models sheet, whose Done runs the given action.
    using ModelsSheet = std::function<QWidget*(std::function<void()> done)>;

    VoiceCaptureModel* model() const { return model_; }
    // Offers "Configure models" with this sheet; without one (a guest) the
    // button stays hidden.
    void setModelsSheet(ModelsSheet sheet);
    // A capture handed over from elsewhere (an address from outside, "I'd
    // rather type"): its take, started as the sheet shows like any other,
    // tries a microphone that is still busy again for a while. Set before
    // the sheet shows.
    void setWaitsForInput(bool waits);
    ZazorButton* modelsButton() const { return models_; }
    // Offers "Open AI settings" with this sheet where the AI settings mend
    // a failure (a speech model to download).
    void setSettingsSheet(ModelsSheet sheet);
    ZazorButton* settingsButton() const { return settings_; }
    bool showsModels() const;
    QPlainTextEdit* editor() const { return editor_; }
    ZazorButton* finishButton() const { return finish_; }
    ZazorButton* useButton() const { return use_; }
    ZazorButton* retryButton() const { return retry_; }
    // Pause while recording, else "Add more" (or "Record again" after a
    // failure to record).
    ZazorButton* pauseButton() const { return pause_; }
    ZazorButton* cloudButton() const { return cloud_; }
    QPushButton* cancelButton() const { return cancel_; }
    ZazorButton* typeInsteadButton() const { return typeInstead_; }
    // The recognition language, offered where this computer cannot hear
    // the chosen one.
    VoiceLanguagePicker* languagePicker() const { return languages_; }
    // The program left the front (or came back): a running take stops and
    // is reviewed.
    void scenePhaseChanged(ScenePhase::Phase phase);
    // The open "Discard recording?" question, if any.
    QMessageBox* discardQuestion() const;
    // The input level meter of the latest take; none before the first.
    LevelWave* levelWave() const { return level_; }
    bool sendsVoice() const { return bool(onSendVoice_); }
    bool sendFailed() const { return sendError_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void close();
    void useText();
    void sendVoice();
    void freshLevel();
    void pauseOrResume();
    void startTake();
    // "Cancel recording": always asks first, even with nothing in the sheet.
    void askDiscard();
    void refreshButtons();
    void openModels();
    void openSettings();
    void retryAfterSettings();
    QScrollArea* errorArea();

    VoiceCaptureModel* model_;
    SendVoice onSendVoice_;
    std::function<void(QString)> onUse_;
    QLabel* status_;
    QLabel* statusSymbol_;
    QLabel* time_;
    QLabel* remaining_;
    QLabel* caption_;
    QLabel* error_;
    // What the cloud is sent, beside the offer to recognise a take there.
    QLabel* cloudAbout_;
    VoiceLanguagePicker* languages_;
    QScrollArea* errorArea_ = nullptr;
    QLabel* limit_;
    QLabel* hint_;
    QWidget* levelStrip_;
    LevelWave* level_ = nullptr;
    QPlainTextEdit* editor_;
    QLabel* sendFailure_;
    ZazorButton* typeInstead_;
    ZazorButton* finish_;
    ZazorButton* retry_;
    ZazorButton* use_;
    ZazorButton* pause_;
    ZazorButton* cloud_;
    QPushButton* cancel_;
    ZazorButton* models_;
    ZazorButton* settings_;
    ModelsSheet modelsSheet_;
    ModelsSheet settingsSheet_;
    SheetHost* modelsHost_;
    QTimer* clock_;
    // Seconds of the running take, and of the takes before it.
    int seconds_ = 0;
    int total_ = 0;
    bool started_ = false;
    bool recording_ = false;
    // The transcript last put into the editor.
    QString heard_;
    // Stays set until the sheet closes, whatever succeeds after.
    bool sendError_ = false;
    // The sheet that shows this one: its Escape does nothing, its close asks first.
    QPointer<QWidget> sheet_;
};
