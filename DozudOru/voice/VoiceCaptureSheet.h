#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QTimer;
class VoiceCaptureModel;
class ZazorButton;

// The one dictation sheet: it starts recording when it shows, turns the
// take into text, lets the user read and edit it, and hands the final text
// to `onUse`. Closing it any other way hands nothing over.
class VoiceCaptureSheet : public QWidget {
    Q_OBJECT
public:
    VoiceCaptureSheet(VoiceCaptureModel* model, std::function<void(QString)> onUse, QWidget* parent = nullptr);

    VoiceCaptureModel* model() const { return model_; }
    QPlainTextEdit* editor() const { return editor_; }
    ZazorButton* finishButton() const { return finish_; }
    ZazorButton* useButton() const { return use_; }
    ZazorButton* retryButton() const { return retry_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void close();

    VoiceCaptureModel* model_;
    std::function<void(QString)> onUse_;
    QLabel* status_;
    QLabel* time_;
    QPlainTextEdit* editor_;
    ZazorButton* finish_;
    ZazorButton* retry_;
    ZazorButton* use_;
    ZazorButton* discard_;
    QTimer* clock_;
    int seconds_ = 0;
    bool started_ = false;
};
