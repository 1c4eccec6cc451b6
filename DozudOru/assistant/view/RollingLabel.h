#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtWidgets/QLabel>

class SpringValue;

// A one-line label whose new text rolls in as figures change: the old text
// moves up and fades out while the new one rises from below and fades in,
// on the spring it is given. With motion reduced, or while the label is not
// on screen, the new text shows at once.
class RollingLabel : public QLabel {
    Q_OBJECT
public:
    explicit RollingLabel(QWidget* parent = nullptr);

    void roll(const QString& text, SpringMotion spring);
    bool rolling() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString old_;
    SpringValue* motion_ = nullptr;
};
