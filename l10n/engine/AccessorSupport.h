#pragma once

#include "l10n/engine/Argument.h"

#include <initializer_list>

#include <QtCore/QString>
#include <QtCore/QStringView>

// What the generated catalogue accessors call; not for other code.
namespace L10n::detail {

struct NamedArgument
{
    QStringView name;
    Argument value;
};

// The text of a key without arguments, as L10n::string gives it.
QString text(QStringView key);

// The text of a key with its arguments, as L10n::string gives it.
QString text(QStringView key, std::initializer_list<NamedArgument> arguments);

Arguments toArguments(std::initializer_list<NamedArgument> arguments);

} // namespace L10n::detail
