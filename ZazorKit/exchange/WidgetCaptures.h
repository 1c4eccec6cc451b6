#pragma once

#include "ZazorKit/exchange/WidgetCapture.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

// The captures stored in the snapshot file, appended by the widgets and
// acknowledged by the application once it has created their items.
namespace WidgetCaptures {

class Failure : public std::exception {
public:
    enum class Kind { invalidText, full, staleOwner };
    explicit Failure(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override;
    bool operator==(const Failure& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

inline constexpr int maxStored = 32;

// A capture no task can be made of (a guest's with a title longer than the
// guest workspace keeps) is never taken in; it leaves the queue whole,
// under its own name beside the snapshot file.
inline const QString setAsidePrefix = QStringLiteral("widget-capture.set-aside-");

// `titleLimit` is WidgetCapture::titleLimit of the capture's owner.
void append(const WidgetCapture& capture, const std::optional<QString>& folder,
            int titleLimit = WidgetCapture::maxTitleLength);
void acknowledge(const WidgetCapture& capture, const std::optional<QString>& folder);
// Whether an item can be made of the capture: a title that is not blank and
// holds at most `titleLimit` code units, an item identifier of 24
// hexadecimal digits and a UUID.
bool isWellFormed(const WidgetCapture& capture, int titleLimit = WidgetCapture::maxTitleLength);
// Writes the capture as it is to its own file beside the snapshot
// (setAsidePrefix, its id, ".json"), then takes it out of the waiting
// list; gives that file's path. Throws, leaving the capture waiting, when
// the file cannot be written.
QString setAside(const WidgetCapture& capture, const std::optional<QString>& folder);

}  // namespace WidgetCaptures
