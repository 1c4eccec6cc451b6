#include "testing/LlamaTestModel.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtDebug>

#include <memory>

bool LlamaTestModel::write(const QString& file, const QStringList& options)
{
#if defined(ZAZOR_TEST_PYTHON) && defined(ZAZOR_GGUF_PY) && defined(ZAZOR_TEST_MODEL_SCRIPT)
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(ZAZOR_GGUF_PY));
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(ZAZOR_TEST_PYTHON),
                 QStringList{QStringLiteral(ZAZOR_TEST_MODEL_SCRIPT), file} + options);
    if (!writer.waitForFinished(120000) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0) {
        qWarning() << "the test model could not be written:" << writer.errorString();
        return false;
    }
    return true;
#else
    Q_UNUSED(file);
    Q_UNUSED(options);
    return false;
#endif
}

std::optional<QString> LlamaTestModel::path()
{
    static const std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    static const std::optional<QString> written = []() -> std::optional<QString> {
        const QString file = folder->filePath(QStringLiteral("test-model.gguf"));
        return folder->isValid() && write(file) ? std::optional<QString>(file) : std::nullopt;
    }();
    return written;
}
