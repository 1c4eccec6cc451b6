#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtCore/QObject>

class QWidget;
class SpringValue;

// Brings a widget in and out with an opacity fade carried on a spring: told
// to show, it shows at once and fades in; told to go, it fades out, keeping
// its room and its clicks while it fades, and is hidden once the fade has
// run out. Sent back midway, it turns from where it stands. With motion
// reduced it shows or goes at once. The opacity effect lives only while a
// fade runs, so a shown widget paints directly again.
class SpringFade : public QObject {
    Q_OBJECT
public:
    SpringFade(QWidget* widget, SpringMotion spring);

    void setShown(bool shown);
    // Where it is going: shown, or on its way out or gone.
    bool shown() const;
    bool running() const;
    SpringValue& value() const { return *value_; }

Q_SIGNALS:
    // The fade ran out and the widget is hidden or fully shown.
    void landed();

private:
    void follow();

    QWidget* widget_;
    SpringValue* value_;
};
