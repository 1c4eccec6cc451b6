#pragma once

// Colour texts read by the one rule of the drawn figures.
#include "ZazorKit/figures/HexColor.h"
