#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtCore/QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

// Coordinated access to the exchange folder: every load-change-save of the
// snapshot file runs while this process holds the folder's lock file, so no
// two operations of the application and the widgets interleave. Writes are
// atomic, so a reader never sees a half-written file.
namespace WidgetFiles {

class Failure : public std::exception {
public:
    enum class Kind { unavailable, staleOwner };
    explicit Failure(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override;
    bool operator==(const Failure& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

// How long an operation waits for the other process before giving up with
// `unavailable`; never unbounded, so the interface thread cannot hang.
inline constexpr std::chrono::milliseconds lockTimeout{5000};

inline const QString snapshotFileName = QStringLiteral("widget-snapshot.json");
inline const QString legacyActionsFileName = QStringLiteral("widget-actions.json");
// How a damaged snapshot file set aside begins its name (a time and ".json"
// follow).
inline const QString damagedFilePrefix = QStringLiteral("widget-snapshot.damaged-");
// The lock every process takes before touching the folder's files.
inline const QString lockFileName = QStringLiteral(".widget-exchange.lock");

// Runs `body` with the folder while holding the folder's lock, or without
// it in a folder that takes no writes and holds no lock file. An absent
// folder, or a lock not had within the time-out, throws `unavailable`; a
// lock file that cannot be opened throws its FileFailure; the body's own
// failure passes through.
template <class T> T coordinate(const std::optional<QString>& folder, const std::function<T(const QString&)>& body);
void lockAndRun(const std::optional<QString>& folder, const std::function<void(const QString&)>& body,
                std::chrono::milliseconds timeout = lockTimeout);

// The stored snapshot, or none when the file does not exist. Throws a
// FileFailure for a file that cannot be read, one of kind `damaged` for a
// file that does not decode. The file is read every time; it
// is decoded again only when its bytes differ from the last ones decoded.
std::optional<WidgetSnapshot> load(const QString& folder);
// Replaces the file atomically, whole or not at all; throws its FileFailure
// when it cannot be written.
void save(const WidgetSnapshot& snapshot, const QString& folder);

template <class T> T coordinate(const std::optional<QString>& folder, const std::function<T(const QString&)>& body)
{
    std::optional<T> result;
    lockAndRun(folder, [&](const QString& granted) { result.emplace(body(granted)); });
    return std::move(*result);
}

template <> inline void coordinate<void>(const std::optional<QString>& folder, const std::function<void(const QString&)>& body)
{
    lockAndRun(folder, body);
}

}  // namespace WidgetFiles
