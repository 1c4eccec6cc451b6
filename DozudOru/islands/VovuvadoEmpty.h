#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class IslandChip;
class QLabel;

// The card shown in place of an island's task list when nothing is left:
// the mascot asleep, a line that everything (on the island) is done, a
// hint, and a chip that starts a new task.
class VovuvadoEmpty : public QWidget {
    Q_OBJECT
public:
    // The mascot's pixel sprite, 52 by 48 and a little see-through, with its
    // sleeping marks "z z" at the top trailing corner; the marks alone when
    // there is no sprite. Decorative: screen readers pass it by. Its frame
    // holds the marks' overhang beyond the art on every side but the bottom,
    // so that the art itself stays centred.
    class Art : public QWidget {
    public:
        explicit Art(QImage sprite, QWidget* parent = nullptr);

        static QMargins overhang();
        // Where the art (the sprite, or the marks alone) lies in the frame.
        QRect artRect() const;
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        QImage sprite_;
    };

    VovuvadoEmpty(std::optional<QString> island, std::function<void()> onNew, QWidget* parent = nullptr);

    QLabel* doneLine() const { return done_; }
    IslandChip* newTaskChip() const { return chip_; }

    // "Everything on “<island>” is done" when an island is given (even an
    // empty name), else "Everything is done".
    static QString doneText(const std::optional<QString>& island);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* done_;
    IslandChip* chip_;
};
