#pragma once

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Runs a Python writer of a test model (a tiny model with random weights):
// `python` with `arguments`, in `environment`, its errors forwarded to the
// test's. False, and said why, when it cannot run or fails.
namespace ModelWriter {

bool run(const QString& python, const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace ModelWriter
