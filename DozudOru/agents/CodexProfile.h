#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What the codex tool is run with, delivered with the program (the resource
// ":/agents/codex-profile.json"): the version family it supports and the
// features and configuration entries of its runs. Read anew for each use.
struct CodexProfile {
    QString versionFamily;
    QStringList disabledFeatures;
    QStringList enabledFeatures;
    QStringList config;

    // Where the program keeps its profile.
    static QString resourcePath();
    // Reads the profile at `path`: none when the file is missing; throws
    // std::runtime_error when it cannot be read or a key is missing or of
    // another type.
    static std::optional<CodexProfile> read(const QString& path);

    bool operator==(const CodexProfile&) const = default;
};
