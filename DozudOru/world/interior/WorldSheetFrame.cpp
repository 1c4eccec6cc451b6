/*
 * Builds the frame from the outside in: background, outer layout with the header, then a scroll
 * area around the padded column. The returned struct holds plain pointers; the header and the
 * scroll area belong to the sheet once they are in its layout.
 */
#include "DozudOru/world/interior/WorldSheetFrame.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

WorldSheetFrame WorldSheetFrame::build(QWidget* sheet, const QString& title, double spacing, int readableWidth)
{
    WorldSheetFrame frame;
    // The sheet's window, and a screen reader, name it by its title.
    sheet->setWindowTitle(title);
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, Theme::background().current());
    sheet->setPalette(palette);

    // The sheet must not have a layout yet, as Qt keeps the first and refuses a second.
    frame.outer = new QVBoxLayout(sheet);
    frame.outer->setContentsMargins(0, 0, 0, 0);
    frame.outer->setSpacing(0);
    frame.header = new SheetHeader(title);
    frame.outer->addWidget(frame.header);

    frame.scroll = new QScrollArea;
    frame.scroll->setFrameShape(QFrame::NoFrame);
    // Lets the column follow the viewport's width; with the horizontal bar off, anything wider
    // would be out of reach.
    frame.scroll->setWidgetResizable(true);
    frame.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame.content = new QWidget;
    frame.column = new QVBoxLayout(frame.content);
    const int pad = int(Theme::Space::l);
    frame.column->setContentsMargins(pad, pad, pad, pad);
    frame.column->setSpacing(int(spacing));
    frame.scroll->setWidget(readableWidth > 0 ? NativeLayout::readableWidth(frame.content, readableWidth)
                                              : frame.content);
    frame.outer->addWidget(frame.scroll, 1);
    return frame;
}
