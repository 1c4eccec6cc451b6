#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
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
    // How far the shadow spreads around the capsule, and how far down it falls.
    static constexpr int shadowRadius = 6;
    static constexpr int shadowDrop = 2;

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
    QPainterPath capsule() const;
    const QPixmap& surface(qreal scale);

    Actions actions_;
    Shows shows_ = Shows::nothing;
    QLabel* symbol_;
    ProgressSpinner* spinner_;
    QLabel* count_;
    QLabel* separator_;
    QLabel* action_;
    QAction* discard_;
    QPixmap surface_;
    QColor surfaceFill_;
};
