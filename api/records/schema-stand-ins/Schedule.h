#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record takes its place and this file goes. The service's schedule
// has the keys, requirements and equality of the item's own Schedule.

#include "api/records/Schedule.h"

namespace Components::Schemas {

using Schedule = ::Schedule;

}  // namespace Components::Schemas
