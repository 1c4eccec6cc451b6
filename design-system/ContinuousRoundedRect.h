#pragma once

// The continuous corners of the drawn figures.
#include "ZazorKit/figures/ContinuousRoundedRect.h"
