#pragma once

#include "l10n/engine/AccessorSupport.h"
#include "l10n/engine/Tables.h"

#include <initializer_list>

#include <QtCore/QString>
#include <QtCore/QStringView>

// The small catalogue of tests/data/, generated under L10nFixture: its
// accessors read the engine's language and overrides like the real ones, but
// look their keys up in the fixture's own tables.
namespace l10n_fixture {

const L10n::Bundled& tables();

QString text(QStringView key);
QString text(QStringView key, std::initializer_list<L10n::detail::NamedArgument> arguments);

} // namespace l10n_fixture
