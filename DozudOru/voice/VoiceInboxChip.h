#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class ProgressSpinner;

// The capsule that sums up the voice inbox in one line with the one action
// that fits: review the ready captures, watch the parsing, or parse the
// failed captures again (deleting them sits in its context menu). It shows
// nothing when there is nothing to say.
class VoiceInboxChip : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> retry;
        std::function<void()> discard;
        std::function<void()> review;
    };

    explicit VoiceInboxChip(Actions actions, QWidget* parent = nullptr);

    void setCounts(qint64 ready, bool parsing, qint64 failed);
    // What the chip offers now.
    enum class Shows { nothing, review, parsing, retry };
    Shows shows() const { return shows_; }
    QAction* discardAction() const { return discard_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate();

    Actions actions_;
    Shows shows_ = Shows::nothing;
    QLabel* symbol_;
    ProgressSpinner* spinner_;
    QLabel* count_;
    QLabel* separator_;
    QLabel* action_;
    QAction* discard_;
};
