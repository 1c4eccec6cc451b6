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

inline constexpr int maxTitleLength = 500;  // UTF-16 code units
inline constexpr int maxStored = 32;

void append(const WidgetCapture& capture, const std::optional<QString>& folder);
void acknowledge(const WidgetCapture& capture, const std::optional<QString>& folder);

}  // namespace WidgetCaptures
