#pragma once

#include <QtCore/QString>

// "Скажи дело": brings the application forward with voice capture open. The
// main window follows the pending voice link to Today and the recorder.
class SayItemIntent {
public:
    static inline const QString title = QStringLiteral("Скажи дело");

    static void perform();
};
