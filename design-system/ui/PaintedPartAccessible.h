#pragma once

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

// A part of a painted widget as a screen reader sees it: an element with no
// object and no children of its own, in the widget's window. What it is,
// says and does is the part's own.
class PaintedPartAccessible : public QAccessibleInterface {
public:
    explicit PaintedPartAccessible(QWidget* widget) : widget_(widget) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return widget_ && widget_->window() ? widget_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<QWidget> widget_;
};
