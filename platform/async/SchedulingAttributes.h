#pragma once

#include <cstdint>

// The kernel's scheduling attributes (sched_setattr(2), sched_getattr(2));
// the C library declares neither.
struct SchedulingAttributes {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;
    std::uint64_t deadline;
    std::uint64_t period;
};
