#pragma once

#include <QtWidgets/QAbstractButton>

// One chip of a choice: its text on a capsule, tinted with the primary
// colour while it is the one chosen. The colours are read from the tokens
// at each paint.
class ChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString& text, QWidget* parent = nullptr);

    // Shows the chip as the chosen one without a checked state for screen
    // readers: after this the chip is no longer checkable.
    void setMarked(bool marked);
    bool isMarked() const { return isCheckable() ? isChecked() : marked_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool marked_ = false;
};
