#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A tiny multilingual whisper model with random weights in the real ggml
// file layout, written on first use into a temporary folder of the test
// program by speech-engine/tests/make_whisper_model.py. None when this build
// has no whisper.cpp or the writer cannot run (the caller skips its test).
namespace WhisperTestModel {

std::optional<QString> path();
// Writes a model with other options of the writer (e.g. "--layers", "2")
// to `file`; false when it cannot.
bool write(const QString& file, const QStringList& options = {});

}  // namespace WhisperTestModel
