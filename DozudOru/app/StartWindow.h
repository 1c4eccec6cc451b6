#pragma once

#include <QtWidgets/QMainWindow>

// The first window of the program: its name on an empty canvas. The root
// view takes its place once the application state is built.
class StartWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit StartWindow(QWidget* parent = nullptr);

    static QString programName();
};
