#pragma once

#include <QtWidgets/QAbstractButton>

class QLabel;

// One starter look of the island step: its name over its subtitle on a
// rounded card, tinted with the accent and outlined when it is the chosen one.
class StarterCard : public QAbstractButton {
    Q_OBJECT
public:
    StarterCard(const QString& name, const QString& subtitle, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
};
