#pragma once

#include <QtWidgets/QWidget>

class Clock;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TalkRecordingController;

// Stands in place of the composer row while a note records: a red dot, the
// seconds since the start, the camera switch of a video note, and Cancel
// for a locked recording (else the hint to slide left).
class TalkRecordingStrip : public QWidget {
    Q_OBJECT
public:
    TalkRecordingStrip(TalkRecordingController& controller, QWidget* parent = nullptr);

    void refresh();

protected:
    // A new interface language: the texts are read again.
    void changeEvent(QEvent* event) override;

private:
    void readTexts();

    TalkRecordingController& controller_;
    QLabel* elapsed_;
    QToolButton* camera_;
    QPushButton* cancel_;
    QLabel* hint_;
    QTimer* tick_;
};
