#pragma once

#include <QtWidgets/QPushButton>

// "Continue without signing up": a quiet text button in the footnote size
// and the muted colour, at least 30 points high, its whole label clickable.
class GuestEntryButton : public QPushButton {
    Q_OBJECT
public:
    explicit GuestEntryButton(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintMuted();
};
