#pragma once

#include <QtWidgets/QWidget>

class NotSavedAlert;
class QLabel;
class QPushButton;

// The content of the not-saved alert: its title, the notice, the copy
// button while there is unsaved text, and "Got it", the alert's cancel
// button (Escape). Return presses the copy button while it shows, else
// "Got it".
class NotSavedAlertView : public QWidget {
    Q_OBJECT
public:
    explicit NotSavedAlertView(NotSavedAlert& alert, QWidget* parent = nullptr);

private:
    void refresh();

    NotSavedAlert& alert_;
    QLabel* message_;
    QPushButton* copy_;
    QPushButton* gotIt_;
};
