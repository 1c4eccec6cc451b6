#pragma once

// The generator now makes this enumeration (with fromRaw and allCases from
// SchemaRecord.h); one definition only, so that a file may see both.
#include "api/schema/Schemas/WorldCatalogKind.h"
