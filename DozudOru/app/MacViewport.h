#pragma once

#include <QtWidgets/QWidget>

// Lays its content out at exactly the size it is offered, anchored at the
// top-leading corner. The detail and calendar windows and the detail column
// of the main window wrap their content in it.
class MacViewport : public QWidget {
    Q_OBJECT
public:
    explicit MacViewport(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    void setContent(QWidget* content);

private:
    QWidget* content_ = nullptr;
};
