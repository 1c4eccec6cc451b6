#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;
class RowDrag;

// A column of rows that the user reorders by dragging a row's handle. A
// line shows where the row would land; the drop hands the move, as the row's
// offset and the offset it goes before (0 to the row count), to `moved`
// once the event is over, so that `moved` may rebuild the list.
class DragRowList : public QWidget {
    Q_OBJECT
public:
    using Moved = std::function<void(int from, int to)>;

    explicit DragRowList(Moved moved, QWidget* parent = nullptr);

    // Adds a row at the end; `handle`, a child of the row, starts its drag.
    void addRow(QWidget* row, QWidget* handle);
    int count() const;
    // The offset a row dropped at y (in this widget) goes before.
    int dropOffset(int y) const;

    // The format of a dragged row: its offset as text.
    static const char* const mimeType;

private:
    Moved moved_;
    QVBoxLayout* rows_;
    RowDrag* drag_;
};
