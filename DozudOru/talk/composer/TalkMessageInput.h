#pragma once

#include <QtWidgets/QPlainTextEdit>

// The message field: grows from one line to five, then scrolls; Return
// without a modifier sends, with one it does what the field does.
class TalkMessageInput : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TalkMessageInput(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void sendPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int lines() const;
    // Lines the text takes at the current width, unbounded.
    int wrappedLines() const;
};
