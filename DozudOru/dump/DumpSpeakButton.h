#pragma once

#include <QtWidgets/QAbstractButton>

// The brain dump's speak button: a 96-point disc in the primary colour
// holding a microphone, with a ring while it has the keyboard focus.
class DumpSpeakButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DumpSpeakButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {96, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
