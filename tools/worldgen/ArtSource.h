#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// Reads the art's text files from its folder: names relative to it, files in
// a folder listed by name in code-point order (never by the locale), so that
// every machine reads them in the same order.
class ArtSource {
public:
    explicit ArtSource(QString root) : m_root(std::move(root)) {}

    const QString& root() const { return m_root; }
    // The file's text, or none (with an error) when it cannot be read.
    std::optional<QString> read(const QString& relative, QStringList& errors) const;
    // Whether the file exists; for optional grids.
    bool has(const QString& relative) const;
    // The base names (without extension) of the files ending in `suffix` in a folder.
    QStringList names(const QString& folder, const QString& suffix) const;
    // Every file under the root, relative, sorted; for the build's dependencies.
    QStringList allFiles() const;

private:
    QString m_root;
};
