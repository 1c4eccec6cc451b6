#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

class WidgetProvider;

// One widget on the desktop: a frameless window below the others that the
// user drags where it should stay. A click that is no drag opens the link
// under the pointer; the context menu changes the size, adds another widget
// or removes this one.
class WidgetWindow : public QWidget {
    Q_OBJECT
public:
    WidgetWindow(WidgetProvider& provider, QString kind, QString family);

    const QString& kind() const { return kind_; }
    const QString& family() const { return family_; }
    // False when the plug-in has no such widget.
    bool hasContent() const { return content_ != nullptr; }
    void setFamily(const QString& family);

Q_SIGNALS:
    void addRequested(const QString& kind);
    void removeRequested();
    void quitRequested();
    void changed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void showMenu(const QPoint& at);

    WidgetProvider& provider_;
    QString kind_;
    QString family_;
    QWidget* content_ = nullptr;
    QPoint pressedAt_;
    QPoint grabbedAt_;
    bool pressed_ = false;
    bool dragging_ = false;
};
