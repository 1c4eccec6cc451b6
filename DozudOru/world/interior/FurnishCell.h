#pragma once

#include "DozudOru/islands/PressButton.h"

#include <QtGui/QImage>

// One piece kind of the furnishing grid: its sprite 48 points high, its
// name (with the price when the kind is priced) and the tasks it takes,
// "in place" first when a piece of it stands; tinted and outlined in the
// primary colour while it is the selected kind.
class FurnishCell : public PressButton {
    Q_OBJECT
public:
    explicit FurnishCell(QImage sprite, QWidget* parent = nullptr);

    void setTexts(const QString& name, const QString& use);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    const QString& name() const { return name_; }
    const QString& use() const { return use_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage sprite_;
    QString name_;
    QString use_;
    bool selected_ = false;
};
