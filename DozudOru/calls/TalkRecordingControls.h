#pragma once

#include "api/schema/Schemas/TalkRecording.h"
#include "design-system/ui/RoundedFill.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>

class QLabel;
class QMessageBox;
class QPushButton;
class TalkCalls;

// The recording card of the call screen: ask for an audio recording, agree
// to one, follow it and stop it. It shows what the controller holds and
// sends every change through the controller. It sits on the call's dark
// stage: a faint white card with white texts and the stage's round buttons.
class TalkRecordingControls : public RoundedFill {
    Q_OBJECT
public:
    TalkRecordingControls(TalkCalls& calls, QWidget* parent = nullptr);

    // The open confirmation, if any (tests answer it).
    QMessageBox* confirmation() const;
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }

    void refresh();
    // The symbol before the status: a filled record mark while recording,
    // a waveform in every other status.
    static QPixmap statusSymbol(Components::Schemas::TalkRecording::StatusPayload status, qreal devicePixelRatio = 1.0);
    // Sends one action word ("request", "consent", "stop").
    void run(const QString& action);

private:
    void confirm(const QString& action);

    TalkCalls& calls_;
    QWidget* statusRow_;
    QLabel* statusSymbol_;
    QLabel* status_;
    QLabel* waiting_;
    QLabel* late_;
    QPushButton* request_;
    QPushButton* accept_;
    QPushButton* stop_;
    QLabel* failure_;
    QPointer<QMessageBox> confirmation_;
    bool busy_ = false;
    bool failed_ = false;
};
