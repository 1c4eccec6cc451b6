#include "DozudOru/mainwindow/plugin/WebEngineStart.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLoggingCategory>
#include <QtGui/QOpenGLContext>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcWebEngine, "app.zazor.client.web")

// Qt GUI's setter of the context that the contexts of its windows share;
// exported by Qt GUI, declared only among its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The web engine needs the context that Qt GUI makes at its start when a
// program asks for shared contexts before the application object; this
// program does not (that would load the graphics driver at every start),
// and without one the engine does not start. A context made now stands in
// for it, and as the program's windows do not share with that one, the
// engine draws in software.
void standInForTheSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create())
        qCInfo(lcWebEngine) << "no graphics context: web pages draw in software";
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --disable-gpu");
}

// Whether the web engine can start in this process. It ends the whole
// program when its page process is missing, and when it runs as root with
// its sandbox on; a page is then not made.
// A root run that switched the sandbox off itself (the tests do) may go on.
bool engineCanStart()
{
    const QString process = qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH")
                                ? qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")
                                : QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                      QStringLiteral("/QtWebEngineProcess");
    if (!QFileInfo(process).isExecutable() &&
        !QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/QtWebEngineProcess")).isExecutable()) {
        qCWarning(lcWebEngine) << "no web page process at" << process;
        return false;
    }
    const bool sandboxOff = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
                            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
    if (geteuid() == 0 && !sandboxOff) {
        qCWarning(lcWebEngine) << "the web engine's sandbox does not run as root";
        return false;
    }
    return true;
}

}  // namespace

namespace WebEngineStart {

bool ready()
{
    if (!engineCanStart())
        return false;
    standInForTheSharedContext();
    return true;
}

}  // namespace WebEngineStart
