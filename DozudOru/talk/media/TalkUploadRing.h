#pragma once

#include <QtWidgets/QAbstractButton>

#include <chrono>
#include <memory>

class QVariantAnimation;
class TalkDraftItem;

// The round progress of one attachment on its way, which is also the
// button that cancels it: a click, Space or a screen reader's press takes
// the attachment out of its message. The white arc follows the
// attachment's progress and glides to each new fraction linearly over
// 0.2 s (at once with the interface's animations off). A screen reader
// hears a button named "Cancel sending" whose value is the progress as a
// whole percentage in the desktop's locale.
class TalkUploadRing : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds glideDuration{200};
    // The least part of the circle drawn, so that a failed or just started
    // attachment still shows a short mark.
    static constexpr double leastFraction = 0.04;
    // Room around the disc that takes clicks too, on every side.
    static constexpr int clickMargin = 6;

    // `size` is the disc's diameter.
    TalkUploadRing(std::shared_ptr<TalkDraftItem> item, int size, QWidget* parent = nullptr);

    const std::shared_ptr<TalkDraftItem>& item() const { return item_; }
    // The progress the arc stands at now, on its way to the attachment's.
    double shownProgress() const { return shown_; }
    // The attachment's progress as read out.
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow();
    void readTexts();

    std::shared_ptr<TalkDraftItem> item_;
    int size_;
    double shown_;
    QVariantAnimation* glide_;
};
