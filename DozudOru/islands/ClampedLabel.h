#pragma once

#include <QtWidgets/QLabel>

// A plain-text label that wraps onto at most a given number of lines and
// ends the last one with an ellipsis when the text does not fit.
class ClampedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClampedLabel(int maxLines, QWidget* parent = nullptr);

    const QString& fullText() const { return full_; }
    void setFullText(const QString& text);
    int maxLines() const { return maxLines_; }

    // The text as shown at a width: whole lines up to the limit, the last one
    // elided.
    static QString clamp(const QString& text, const QFont& font, int width, int maxLines);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();

    QString full_;
    int maxLines_;
};
