#pragma once

#include <QtWidgets/QToolButton>

class QLabel;

// A lightbulb beside a control: pressing it shows the hint's text in a
// small pop-up under the button.
class HintHelpButton : public QToolButton {
    Q_OBJECT
public:
    HintHelpButton(const QString& hint, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    // The pop-up with the text (tests read it).
    QLabel* popup() const { return popup_; }

private:
    void showText();

    QString text_;
    QLabel* popup_ = nullptr;
};
