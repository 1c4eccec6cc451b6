#pragma once

#include "DozudOru/voice/VoicePermission.h"

#include <QtWidgets/QPushButton>

class QLabel;

// One permission of the voice permission sheet as a row that takes clicks
// on its whole area: its symbol, title, hint (or the refusal in the danger
// colour) and a check mark once granted.
class VoicePermissionRow : public QPushButton {
    Q_OBJECT
public:
    VoicePermissionRow(const QString& symbol, const QString& title, const QString& hint, QWidget* parent = nullptr);

    VoicePermission::State state() const { return state_; }
    void setState(VoicePermission::State state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString hint_;
    VoicePermission::State state_ = VoicePermission::State::undetermined;
    QLabel* second_;
    QLabel* status_;
};
