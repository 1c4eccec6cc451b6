#include "design-system/ZazorStyle.h"
#include "design-system/ui/Animations.h"
#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

namespace style_environment {

// The screens are tested under the application's style, as the programs
// show them, in English and with animations off, whatever the machine's
// language and environment: a test run on its own starts as it does in
// the whole program.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ZazorStyle::install();
        Animations::setEnabled(false);
        L10n::configure(QStringLiteral("en"), {});
    }
};

const auto* const installed = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace style_environment
