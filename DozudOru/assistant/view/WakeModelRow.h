#pragma once

#include <QtWidgets/QAbstractButton>

#include <optional>

// One model the wake card offers: its id over its note and size, with the
// "fits" badge on the recommended one. The chosen row (checked) is ringed in
// the accent colour over a faint accent tint; screen readers hear it as
// checked. Clicking only chooses; the card's own button downloads.
class WakeModelRow : public QAbstractButton {
    Q_OBJECT
public:
    WakeModelRow(const QString& title, const QString& details, std::optional<QString> badge, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize badgeSize() const;

    QString details_;
    std::optional<QString> badge_;
};
