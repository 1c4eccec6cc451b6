#pragma once

#include <QtWidgets/QWidget>

// The mascot's badge at the head of the chat in the world look: the world's
// pixel mascot on a deep blue rounded square, a glow of the accent colour
// behind its lantern while someone can answer. Without the world's atlas
// the square (and the glow) stay, the mascot goes. Screen readers pass it
// by.
class VovuvadoBadge : public QWidget {
    Q_OBJECT
public:
    explicit VovuvadoBadge(QWidget* parent = nullptr);

    bool isLit() const { return lit_; }
    void setLit(bool lit);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};
