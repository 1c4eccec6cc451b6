#pragma once

#include <QtWidgets/QWidget>

class ElidedLabel;
class QLabel;
class QToolButton;
class TalkComposerModel;

// Names the message being answered or edited, with a one-line preview of
// the answered message and a button that drops the reply or ends the edit.
class TalkReplyBar : public QWidget {
    Q_OBJECT
public:
    explicit TalkReplyBar(TalkComposerModel& model, QWidget* parent = nullptr);

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new interface language: the texts are read again.
    void changeEvent(QEvent* event) override;

private:
    void readTexts();

    TalkComposerModel& model_;
    QLabel* label_;
    ElidedLabel* preview_;
    QToolButton* cancel_;
};
