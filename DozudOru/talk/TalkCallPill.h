#pragma once

#include <QtWidgets/QAbstractButton>

class TalkCalls;

// The small pill of a call that runs minimised: a phone symbol and "Back
// to the call", with a red dot while the call is being recorded; clicking
// it brings the call screen back.
class TalkCallPill : public QAbstractButton {
    Q_OBJECT
public:
    // `calls`: the application's call controller unless another is given.
    explicit TalkCallPill(QWidget* parent = nullptr, TalkCalls* calls = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TalkCalls* calls_;
    bool recordingShown_ = false;
};
