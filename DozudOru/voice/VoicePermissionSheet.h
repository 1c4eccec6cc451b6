#pragma once

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>

class VoicePermissionRow;
class ZazorButton;

// Explains why voice input needs the microphone and speech recognition,
// shows both permissions as rows that ask for them (or, once refused, open
// the system settings), offers the recognition language, and ends with
// Continue, enabled once both are granted. Only Continue runs `onReady`,
// after the sheet has closed.
class VoicePermissionSheet : public QWidget {
    Q_OBJECT
public:
    // `openSettings` shows the system's settings at their top level; by
    // default the desktop's control centre where it has one.
    explicit VoicePermissionSheet(std::function<void()> onReady, std::function<void()> openSettings = {},
                                  QWidget* parent = nullptr);

    VoicePermissionRow* microphoneRow() const { return mic_; }
    VoicePermissionRow* speechRow() const { return speech_; }
    ZazorButton* continueButton() const { return continue_; }

    // Reads both permissions again (the application became active).
    void reread();

private:
    QCoro::Task<> tapped(VoicePermissionRow* row, bool microphone);
    void refresh();

    std::function<void()> onReady_;
    std::function<void()> openSettings_;
    VoicePermissionRow* mic_;
    VoicePermissionRow* speech_;
    ZazorButton* continue_;
};
