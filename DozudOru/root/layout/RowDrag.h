#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>

class QDropEvent;
class QVBoxLayout;
class QWidget;

// Reordering a column of rows by dragging their handles: presses and moves
// on a handle start a drag of the handle's row, carrying what `payload`
// says about it under `mimeType`; while a drag of that format is over the
// target, a line shows where the row would land; a drop hands the payload
// and the offset it goes before (0 to the row count) to `dropped`, which
// answers whether it took it. The rows are the widgets of `rows`, a layout
// inside the target.
class RowDrag : public QObject {
public:
    using Payload = std::function<QByteArray(QWidget* row)>;
    using Dropped = std::function<bool(const QByteArray& payload, int offset, const QDropEvent& event)>;

    RowDrag(QWidget* target, QVBoxLayout* rows, QString mimeType, Payload payload, Dropped dropped,
            const QString& lineName);

    // Makes `handle`, a widget inside one of the rows, start that row's drag.
    void addHandle(QWidget* handle);
    // The offset a row dropped at y (in the target) goes before.
    int dropOffset(int y) const;
    // The same among rows whose vertical centres are given top to bottom.
    static int dropOffset(const QList<int>& rowCentres, int y);
    QWidget* dropLine() const { return line_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleEvent(QWidget* handle, QEvent* event);
    bool targetEvent(QEvent* event);
    void startDrag(QWidget* handle);
    void showLine(int y);

    QWidget* target_;
    QVBoxLayout* rows_;
    QString mimeType_;
    Payload payload_;
    Dropped dropped_;
    QWidget* line_;
    QPoint pressedAt_;
};
