#pragma once

#include <QtCore/QFunctionPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A feature's own shared library, loaded on first use so that the program's
// start maps only what its first screen needs. Looked for beside the
// program, then in the installed module folder (found from the program's
// folder); the folder the build puts modules in is searched only by a
// program that runs from that build tree itself, so that an installed
// program never loads a library from a path that other accounts may write.
// The first folder that has the file is the one: a file there that fails
// to load is not replaced by one further on. A module once loaded stays
// loaded, by one handle, and an entry point once found is not looked up
// again. Safe to call from any thread.
class FeatureModule {
public:
    // The entry point `symbol` of the module `name` ("zazor_calendars" is
    // libzazor_calendars.so); null, and logged, when it cannot be loaded.
    static QFunctionPointer resolve(const char* name, const char* symbol);
    // The same from the first of `folders` that has the module's file.
    static QFunctionPointer resolveIn(const QStringList& folders, const char* name, const char* symbol);
    // The paths of the modules loaded so far, each once however often its
    // entry points were asked for.
    static QStringList loaded();

    // Where a program in `programFolder` looks for modules, in order.
    static QStringList folders(const QString& programFolder);
    // The folder of the running program; empty when it cannot be told.
    static QString programFolder();
    // The path of `file` in the first of `folders` that has it.
    static std::optional<QString> locate(const QString& file, const QStringList& folders);
};
