#pragma once

#include <QtWidgets/QAbstractButton>

// One of the chat-AI bar's two toggles (the chat history, the call
// summaries): its words on a capsule, in the accent when on and in a pale
// tint of it when off.
class TalkAiToggle : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int padX = 10;
    static constexpr int padY = 5;
    // The pale fill's share of the accent.
    static constexpr double offOpacity = 0.14;

    explicit TalkAiToggle(const QString& objectName, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
