#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A tiny llama-architecture GGUF model with random weights, written on
// first use into a temporary folder of the test program by the llama.cpp
// sources' own GGUF writer. None when this build has no llama.cpp or the
// writer cannot run (the caller skips its test).
namespace LlamaTestModel {

std::optional<QString> path();
// Writes a model with other options of the writer (e.g. "--layers", "8")
// to `file`; false when it cannot.
bool write(const QString& file, const QStringList& options = {});

}  // namespace LlamaTestModel
