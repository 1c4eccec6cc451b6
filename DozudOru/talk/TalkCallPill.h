#pragma once

#include <QtWidgets/QAbstractButton>

// The small pill of a call that runs minimised: a phone symbol and "Back
// to the call"; clicking it brings the call screen back.
class TalkCallPill : public QAbstractButton {
    Q_OBJECT
public:
    explicit TalkCallPill(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
