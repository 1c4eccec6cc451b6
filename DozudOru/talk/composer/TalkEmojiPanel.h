#pragma once

#include <QtWidgets/QFrame>

// The emoji grid that opens from the composer's emoji button, as a popup:
// a choice closes it.
class TalkEmojiPanel : public QFrame {
    Q_OBJECT
public:
    // The frame of one emoji's button.
    static constexpr QSize cellSize{37, 42};

    explicit TalkEmojiPanel(QWidget* parent = nullptr);

    // The catalogue's emoji in its order, each once.
    static QStringList emoji();
    void popupUnder(QWidget* anchor);

Q_SIGNALS:
    void chosen(const QString& emoji);
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
};
