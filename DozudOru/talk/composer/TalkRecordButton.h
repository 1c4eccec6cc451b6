#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

class TalkRecordingController;

// The round record button. Pressing, moving and releasing the mouse are the
// press gesture of the controller (hold to record, up to lock, left to
// discard); Space is its default action. A screen reader sees a
// push button with two actions: press, and the named one that starts a
// locked recording without holding ("Recording" or "Recording video").
class TalkRecordButton : public QWidget {
    Q_OBJECT
public:
    explicit TalkRecordButton(TalkRecordingController& controller, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {44, 44}; }
    // Refreshes the symbol, tint and accessible texts.
    void refresh();
    QString symbol() const;

    // The default action: what Space and a screen reader's press do.
    void activate();
    // Records without holding, in the mode the button shows now.
    void startLocked();
    // The name of that action.
    QString lockedActionName() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TalkRecordingController& controller_;
    QPoint pressAt_;
    bool video_ = false;
    bool lockedRecording_ = false;
};
