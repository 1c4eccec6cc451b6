#pragma once

#include "testing/TempDir.h"

// A profile of the process's own, made before its application object: a
// temporary home and data, configuration, state and cache folders, so that
// nothing that tests, benchmarks or the gallery write by default reaches
// the user's own profile. A run that already has a profile of its own
// (ZAZOR_TEMP_HOME) keeps it. The folders go with the object, once the
// files still being saved aside have landed.
class TemporaryProfile {
public:
    TemporaryProfile();
    ~TemporaryProfile();
    TemporaryProfile(const TemporaryProfile&) = delete;
    TemporaryProfile& operator=(const TemporaryProfile&) = delete;

private:
    TempDir root_;
};
