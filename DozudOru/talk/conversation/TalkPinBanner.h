#pragma once

#include <QtWidgets/QAbstractButton>

#include <optional>

// The pinned-message banner over a conversation: the pin symbol, the accent
// caption "Pinned" over one line of the pin's text, and, with two pins or
// more, which of them this is ("2/3") at the trailing edge. A click walks
// to the pinned message; the screen decides which pin shows.
class TalkPinBanner : public QAbstractButton {
    Q_OBJECT
public:
    explicit TalkPinBanner(QWidget* parent = nullptr);

    // The pin's text (none: the caption again), its place and the count.
    void setPin(const std::optional<QString>& pinText, int index, int count);
    const QString& line() const { return line_; }
    // Empty with a single pin.
    const QString& counter() const { return counter_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString line_;
    QString counter_;
};
