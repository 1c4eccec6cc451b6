#pragma once

// The shared kit's own version.
namespace ZazorKitInfo {

inline constexpr const char* version = "0.1.0";

}  // namespace ZazorKitInfo
