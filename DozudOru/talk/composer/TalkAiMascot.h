#pragma once

#include <QtWidgets/QWidget>

// The chat AI's small mark at the head of its bar: the mascot's outline in
// one colour, the accent, fitted into its square.
class TalkAiMascot : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 20;

    explicit TalkAiMascot(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
