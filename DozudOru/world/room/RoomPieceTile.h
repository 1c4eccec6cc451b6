#pragma once

#include "ZazorWorld/painter/WorldPainter.h"

#include <QtWidgets/QAbstractButton>

class PiecePreview;

// A tile of the room editor's furniture catalogue: the drawing of one kind
// over its name on one line, on a rounded surface with a hairline border.
// Tiles carry no selection; screen readers hear the kind's name.
class RoomPieceTile : public QAbstractButton {
    Q_OBJECT
public:
    RoomPieceTile(RoomKit::PieceKind kind, const WorldPainter::Palette& paint, QWidget* parent = nullptr);

    RoomKit::PieceKind kind() const { return kind_; }
    PiecePreview* preview() const { return preview_; }
    void setPaint(const WorldPainter::Palette& paint);
    // The kind's name in the current language.
    static QString name(RoomKit::PieceKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RoomKit::PieceKind kind_;
    PiecePreview* preview_;
};
