#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtWidgets/QLabel>

class SpringValue;

// A one-line label whose figures roll as they change: the characters the
// old and new texts share at their start and end stay where they are (the
// end sliding along as the part between changes width), while the changed
// part between them moves up and fades out and the new one rises from below
// and fades in, on the spring it is given. With motion reduced, or while
// the label is not on screen, the new text shows at once.
class RollingLabel : public QLabel {
    Q_OBJECT
public:
    explicit RollingLabel(QWidget* parent = nullptr);

    void roll(const QString& text, SpringMotion spring);
    bool rolling() const;

    // How two texts differ: the lengths of their common start and common
    // end, which never overlap in either.
    struct Shared {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Shared&) const = default;
    };
    static Shared shared(const QString& before, const QString& after);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString old_;
    SpringValue* motion_ = nullptr;
};
