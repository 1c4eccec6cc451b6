#pragma once

#include <QtWidgets/QLabel>

// An example phrase of the brain dump: muted footnote text in a capsule
// outlined in the border colour.
class DumpExampleChip : public QLabel {
    Q_OBJECT
public:
    explicit DumpExampleChip(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
