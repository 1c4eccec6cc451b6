#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class PressButton;
class QLabel;

// The capture bar: a placeholder area that starts typing a task
// ("global.addTask") and a microphone button ("global.voice") that starts
// voice capture, on a bordered rounded surface.
class AskBar : public QWidget {
    Q_OBJECT
public:
    AskBar(const QString& placeholder, std::function<void()> onType, std::function<void()> onVoice,
           QWidget* parent = nullptr);

    PressButton* field() const { return field_; }
    PressButton* microphone() const { return microphone_; }
    QLabel* placeholder() const { return placeholder_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PressButton* field_;
    PressButton* microphone_;
    QLabel* placeholder_;
};
