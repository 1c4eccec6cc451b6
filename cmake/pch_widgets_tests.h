// Precompiled header of the test programs of the libraries that build
// windows.
#pragma once
#include "cmake/pch_widgets.h"
#include "cmake/pch_test_support.h"
