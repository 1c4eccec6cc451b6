#pragma once

#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

// Puts the engine back to Russian without overrides after each test, the
// state every test starts from.
class L10nStateGuard : public ::testing::Test
{
protected:
    void TearDown() override { L10n::configure(QStringLiteral("ru"), {}); }
};
