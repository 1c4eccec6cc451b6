#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class SpringValue;

// A still of a scene laid over it that fades out on a spring, so that what
// the scene draws anew underneath comes in as motion rather than at once.
// Started again midway, it starts from what shows then. It takes no clicks,
// and it is gone once the spring has run out: nothing of it runs at rest.
class SceneFade : public QWidget {
    Q_OBJECT
public:
    // Nothing with motion reduced or while the scene is not on screen.
    static void start(QWidget* scene, SpringMotion spring);

    // The fade over the scene, if one runs.
    static SceneFade* over(const QWidget* scene);
    SpringValue& value() const { return *value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SceneFade(QWidget* scene, QPixmap still, SpringMotion spring);

    QPixmap still_;
    SpringValue* value_;
};
