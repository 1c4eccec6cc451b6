#pragma once

#include <QtWidgets/QWidget>

// Holds one content widget at most `maxWidth` wide: it takes the whole width
// up to that and is centred in anything wider.
class ReadableWidthFrame : public QWidget {
    Q_OBJECT
public:
    ReadableWidthFrame(QWidget* content, int maxWidth, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    int maxContentWidth() const { return maxWidth_; }

    // The content's rectangle inside a frame of that size.
    static QRect contentRect(const QSize& frame, int maxWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* content_;
    int maxWidth_;
};
