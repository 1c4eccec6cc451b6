/*
 * Runs the writer as a child process and blocks until it ends, for at most 120 seconds. On a
 * timeout the QProcess destructor kills the child as run() returns false.
 */
#include "testing/ModelWriter.h"

#include <QtCore/QProcess>
#include <QtCore/QtDebug>

bool ModelWriter::run(const QString& python, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(python, arguments);
    if (!writer.waitForFinished(120000) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0) {
        qWarning() << "the test model could not be written:" << writer.errorString();
        return false;
    }
    return true;
}
