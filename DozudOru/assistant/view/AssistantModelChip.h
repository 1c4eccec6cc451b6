#pragma once

#include <QtWidgets/QToolButton>

// The composer's model chip: the open chat's model title and a
// "chevron.down" in the caption style and the muted text colour, opening
// the model menu on press. It paints itself from the tokens at every paint
// (a style sheet would keep the colours of the appearance it was polished
// in) and draws no menu arrow of the style's.
class AssistantModelChip : public QToolButton {
    Q_OBJECT
public:
    explicit AssistantModelChip(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};
