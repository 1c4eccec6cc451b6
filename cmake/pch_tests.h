// Precompiled header of the test programs.
#pragma once
#include "cmake/pch.h"
#include "cmake/pch_test_support.h"
