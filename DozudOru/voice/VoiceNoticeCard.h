#pragma once

#include <QtWidgets/QFrame>

// The surface of the voice button's notice: a rounded card in the surface
// colour with a soft shadow under it, so that it stands over whatever
// screen it covers. Its contents margins leave room for the shadow.
class VoiceNoticeCard : public QFrame {
public:
    static constexpr int radius = 14;
    // How far the shadow spreads, and how far down it falls.
    static constexpr int shadowBlur = 6;
    static constexpr int shadowDrop = 2;

    explicit VoiceNoticeCard(QWidget* parent = nullptr);

    // The card itself, inside the room kept for the shadow.
    QRect surface() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
