#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class TalkAiToggle;
class TalkComposerModel;

// Shown while the text addresses the chat AI: who provides or pays for it
// here, where the question goes, what is left today, and the toggles that
// add the chat history and the call summaries to the question.
class TalkAiBar : public QWidget {
    Q_OBJECT
public:
    explicit TalkAiBar(TalkComposerModel& model, QWidget* parent = nullptr);

    void refresh();
    // The personal-models control, the bar's trailing item.
    void setTrailing(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A new interface language: the texts are read again.
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();
    void showBar(bool shown);

    TalkComposerModel& model_;
    QLabel* title_;
    QLabel* transfer_;
    QLabel* remaining_;
    QLabel* unavailable_;
    TalkAiToggle* history_;
    TalkAiToggle* callNotes_;
    QHBoxLayout* row_;
    // Whether the bar is (or is going) on screen; none before the first refresh.
    std::optional<bool> shown_;
};
