/*
 * Decides from one Inputs snapshot which button the composer shows and whether it can be pressed,
 * and names and types uploads, without keeping any state.
 */
#include "DozudOru/assistant/view/AssistantComposerRules.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>

namespace AssistantComposerRules {

namespace {

bool hasContent(const Inputs& inputs)
{
    return !inputs.text.trimmed().isEmpty() || inputs.hasFiles;
}

} // namespace

Control control(const Inputs& inputs)
{
    // Tested first, since only an agent's answer can be stopped; during any other live answer send
    // or voice stays visible but disabled.
    if (inputs.agent && inputs.live)
        return Control::stop;
    if (inputs.pixel)
        return !hasContent(inputs) && !inputs.agent ? Control::voice : Control::send;
    // The text is not trimmed here: three spaces bring up send, which enabled() keeps disabled.
    if (!inputs.text.isEmpty() || inputs.hasFiles || inputs.focused || inputs.agent)
        return Control::send;
    return Control::voice;
}

bool enabled(Control control, const Inputs& inputs)
{
    switch (control) {
    case Control::stop:
        return true;
    case Control::send:
        return !inputs.live && !inputs.uploading && hasContent(inputs);
    case Control::voice:
        return !inputs.live && !(inputs.pixel && inputs.uploading);
    }
    return false;
}

bool attachOffered(const Inputs& inputs)
{
    return !inputs.agent;
}

QString joinTranscript(const QString& text, const QString& transcript)
{
    if (text.isEmpty())
        return transcript;
    if (transcript.isEmpty())
        return text;
    return text + QLatin1Char(' ') + transcript;
}

QString photoName(int position)
{
    return QStringLiteral("photo-%1.jpg").arg(position);
}

QString mimeType(const QString& fileName)
{
    // Only the part after the last dot counts, so "a.tar.gz" is typed by "gz"; a name without a
    // suffix gets the general type at the end.
    const QString suffix = QFileInfo(fileName).suffix();
    if (!suffix.isEmpty()) {
        // Only the extension decides, never the bytes, so that a file is
        // typed the same whatever it holds.
        const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + suffix);
        if (!types.isEmpty() && types.first().isValid())
            return types.first().name();
    }
    return QStringLiteral("application/octet-stream");
}

} // namespace AssistantComposerRules
