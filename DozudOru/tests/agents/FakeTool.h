#pragma once

#include "testing/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QString>

// A shell script standing in for a coding-agent tool, made executable in a
// test's temporary folder.
inline QString fakeTool(const TempDir& folder, const QString& name, const QByteArray& body)
{
    folder.writeFile(name, QByteArray("#!/bin/sh\n") + body);
    const QString path = folder.filePath(name);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}
