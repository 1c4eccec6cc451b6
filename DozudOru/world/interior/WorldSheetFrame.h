#pragma once

#include <QtCore/QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;
class SheetHeader;

// The frame the world's sheets (furnishing, an island's editor, a look)
// stand in: the sheet filled with the background, a header with its
// title, and under it a scrolling column padded on every side. The sheet
// adds its buttons to the header, its sections to the column, and what
// stays below the scrolling part to `outer`.
struct WorldSheetFrame {
    SheetHeader* header = nullptr;
    QScrollArea* scroll = nullptr;
    // The column's widget and layout.
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
    // The sheet's own layout: the header, then the scrolling part.
    QVBoxLayout* outer = nullptr;

    // `spacing` (of Theme::Space) between the column's sections;
    // `readableWidth`, when given, keeps the column no wider and centred.
    static WorldSheetFrame build(QWidget* sheet, const QString& title, double spacing, int readableWidth = 0);
};
