#include "design-system/ZazorStyle.h"

#include <gtest/gtest.h>

namespace style_environment {

// The design system's widgets are tested under the application's style, as
// the programs show them.
class Environment : public ::testing::Environment {
public:
    void SetUp() override { ZazorStyle::install(); }
};

const auto* const installed = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace style_environment
