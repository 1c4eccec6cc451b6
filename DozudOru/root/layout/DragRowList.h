#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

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

    // Shows `line`, a child of the rows' widget, between the rows where a
    // row dropped before `offset` would land.
    static void placeDropLine(QWidget* line, const QVBoxLayout* rows, int offset);

    // The format of a dragged row: its offset as text.
    static const char* const mimeType;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startDrag(QWidget* handle);
    void showDropLine(int y);

    Moved moved_;
    QVBoxLayout* rows_;
    QWidget* dropLine_;
    QPoint pressedAt_;
};
