#pragma once

#include <QtCore/QString>

// Display names of AI providers, uses and models. Ids compare exactly.
namespace AiNames {

// "openai", "anthropic" and "yandex" by their localised names; any other id
// as it is.
QString provider(const QString& id);
// The uses "speech", "drafts", "chat", "analysis" and "images" by their
// localised names; any other id as "Another feature".
QString feature(const QString& id);
// "<provider name> · <model>", as screens name a cloud model.
QString providerModel(const QString& provider, const QString& model);

}  // namespace AiNames
