#pragma once

#include "ZazorWorld/painter/WorldPainter.h"

#include <QtWidgets/QWidget>

// The small drawing of one kind of furniture on a catalogue tile of the
// room editor, in the room's part colours. Decorative: screen readers hear
// the tile's name instead, and clicks go to the tile.
class PiecePreview : public QWidget {
    Q_OBJECT
public:
    PiecePreview(RoomKit::PieceKind kind, WorldPainter::Palette paint, QWidget* parent = nullptr);

    RoomKit::PieceKind kind() const { return kind_; }
    void setPaint(const WorldPainter::Palette& paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RoomKit::PieceKind kind_;
    WorldPainter::Palette paint_;
};
