#pragma once

#include <QtWidgets/QWidget>

// The warm glow behind the pixel pet editor's large preview: a band as
// wide as the editor and 200 points high, with a radial glow centred at
// half its width and 60 % of its height fading out over 160 points. The
// figure it is given stands centred in it.
class PetGlowBand : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 200;

    explicit PetGlowBand(QWidget* figure, QWidget* parent = nullptr);

    QWidget* figure() const { return figure_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* figure_;
};
