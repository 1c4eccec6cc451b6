/*
 * Has a Python script write the model file. path() does so once per process and keeps the answer,
 * while each call of write() runs the script again.
 */
#include "testing/WhisperTestModel.h"

#include "testing/ModelWriter.h"

#include <QtCore/QTemporaryDir>

#include <memory>

bool WhisperTestModel::write(const QString& file, const QStringList& options)
{
#if defined(ZAZOR_TEST_PYTHON) && defined(ZAZOR_WHISPER_MODEL_SCRIPT)
    // "-B" keeps Python from leaving bytecode files behind.
    return ModelWriter::run(QStringLiteral(ZAZOR_TEST_PYTHON),
                            QStringList{QStringLiteral("-B"), QStringLiteral(ZAZOR_WHISPER_MODEL_SCRIPT), file} + options);
#else
    Q_UNUSED(file);
    Q_UNUSED(options);
    return false;
#endif
}

std::optional<QString> WhisperTestModel::path()
{
    // Has to come before `written`, whose initializer uses it. Being static, the folder lasts
    // until the program exits.
    static const std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    // A failure is kept as well: later calls return none without another try.
    static const std::optional<QString> written = []() -> std::optional<QString> {
        const QString file = folder->filePath(QStringLiteral("whisper-test-model.bin"));
        return folder->isValid() && write(file) ? std::optional<QString>(file) : std::nullopt;
    }();
    return written;
}
