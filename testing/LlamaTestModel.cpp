/*
 * Runs the model script through ModelWriter when the build defines all three macros, and otherwise
 * reports failure. path() tries the writing once per process and gives every later caller the same
 * result, a failure included.
 */
#include "testing/LlamaTestModel.h"

#include "testing/ModelWriter.h"

#include <QtCore/QTemporaryDir>

#include <memory>

bool LlamaTestModel::write(const QString& file, const QStringList& options)
{
#if defined(ZAZOR_TEST_PYTHON) && defined(ZAZOR_GGUF_PY) && defined(ZAZOR_TEST_MODEL_SCRIPT)
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(ZAZOR_GGUF_PY));
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    return ModelWriter::run(QStringLiteral(ZAZOR_TEST_PYTHON), QStringList{QStringLiteral(ZAZOR_TEST_MODEL_SCRIPT), file} + options,
                            environment);
#else
    Q_UNUSED(file);
    Q_UNUSED(options);
    return false;
#endif
}

std::optional<QString> LlamaTestModel::path()
{
    // Must come before `written`, whose initialiser uses it. Being static, it keeps the folder
    // until the program ends, when its destructor removes the model.
    static const std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    static const std::optional<QString> written = []() -> std::optional<QString> {
        const QString file = folder->filePath(QStringLiteral("test-model.gguf"));
        return folder->isValid() && write(file) ? std::optional<QString>(file) : std::nullopt;
    }();
    return written;
}
