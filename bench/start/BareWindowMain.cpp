// The baseline of the start benchmarks: a bare Qt window of the size of the
// program's main window, that quits once it has painted, as the program
// does with "--quit-after-start" (telling the benchmark of its first frame
// the same way); or stays open with "--idle".
#include "platform/diagnostics/FirstFrameReport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace bare_window {

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &FirstFrameReport::send);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace bare_window

int main(int argc, char* argv[])
{
    FirstFrameReport::claim();
    QApplication app(argc, argv);
    if (!QApplication::arguments().contains(QStringLiteral("--idle")))
        app.installEventFilter(new bare_window::QuitAfterFirstPaint(&app));
    QLabel window(QStringLiteral("Hello"));
    window.resize(1100, 720);
    window.show();
    return app.exec();
}
