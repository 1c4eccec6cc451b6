#pragma once

#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>

// The message field: grows from one line to five (or the most it is
// given), then scrolls; Return
// without a modifier sends (unless told not to), with one it does what the
// field does. Files
// dropped or pasted on it are handed on rather than typed as their paths.
class TalkMessageInput : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TalkMessageInput(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Off, Return makes a new line as in any text field.
    void setReturnSends(bool sends) { returnSends_ = sends; }
    void setMaxLines(int lines)
    {
        maxLines_ = std::max(lines, 1);
        updateGeometry();
    }

Q_SIGNALS:
    void sendPressed();
    void filesDropped(const QList<QUrl>& urls);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int lines() const;
    // Lines the text takes at the current width, unbounded.
    int wrappedLines() const;
    // Hands each line's height to visit, in order.
    template <typename Visit>
    void eachLine(Visit&& visit) const;

    bool returnSends_ = true;
    int maxLines_ = 5;
};
