#pragma once

#include <QtWidgets/QLabel>

#include <array>
#include <optional>
#include <utility>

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

    // The height of the text as it shows at `width`, clamped there: what a
    // plain label showing that clamp measures. Measured once per text, font
    // and width: a long column asks each of its labels again at every pass
    // of its layout.
    int heightForWidth(int width) const override;
    // Cheap hints, from heightForWidth: a plain wrapping label tries several
    // widths for each, and the label's width policy ignores them anyway.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();
    int measure(int width) const;
    // What margins and the label's own margin take of a width or height.
    int horizontalExtra() const;
    int verticalExtra() const;

    QString full_;
    int maxLines_;
    // The full text and width the shown text was clamped for.
    std::optional<std::pair<QString, int>> fitted_;
    // The last heights asked for, by width, for the full text and font.
    mutable std::array<std::pair<int, int>, 3> heights_{{{-1, 0}, {-1, 0}, {-1, 0}}};
};
