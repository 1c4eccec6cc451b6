#pragma once

#include <QtCore/QFunctionPointer>

// A feature's own shared library, loaded on first use so that the program's
// start maps only what its first screen needs. Looked for beside the
// program, then in the installed module folder (found from the program's
// folder), then in the folder the build puts modules in. A module once
// loaded stays loaded. Safe to call from any thread.
class FeatureModule {
public:
    // The entry point `symbol` of the module `name` ("zazor_calendars" is
    // libzazor_calendars.so); null, and logged, when it cannot be loaded.
    static QFunctionPointer resolve(const char* name, const char* symbol);
};
