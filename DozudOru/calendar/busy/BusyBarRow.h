#pragma once

#include <QtWidgets/QScrollArea>

class CapsuleChip;
class QHBoxLayout;

// The scrolling row of a busy bar: the layer switch chip first, then what
// the bar adds, 8 points apart, as tall as its content.
class BusyBarRow : public QScrollArea {
    Q_OBJECT
public:
    explicit BusyBarRow(QWidget* parent = nullptr);

    void clear();
    // Empties the row and puts a new layer chip first.
    CapsuleChip* restart(const QString& layerTitle, bool shown);
    void add(QWidget* widget);
    void finish();

    QSize sizeHint() const override;

private:
    QWidget* content_;
    QHBoxLayout* layout_;
};
