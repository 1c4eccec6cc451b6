#pragma once

#include <QtCore/QString>

// The JSON shape a model's answer must have, with its grammar in the GBNF
// notation (start rule "root") for engines that constrain their decoding.
enum class LocalFormat { drafts, reply, edit, modules };

namespace LocalFormats {

// The grammar text of a format; each owner of a prompt exposes the same text.
const QString& grammar(LocalFormat format);

}  // namespace LocalFormats
