/*
 * Small decisions for voice capture that keep no state between calls: reading a drag, starting the
 * recorder, judging and extending the request's text, and choosing a space. The recorder start is
 * a coroutine driven wholly by its callbacks, so the caller decides what counts as current and how
 * long a pause lasts.
 */
#include "ZazorKit/voice/VoiceCapture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>

#include <cmath>

namespace VoiceCapture {

Intent intent(double dx, double dy)
{
    if (dx <= -cancelDistance)
        return Intent::cancel;
    return dy <= -lockDistance ? Intent::lock : Intent::record;
}

bool hasInput(double sampleRate, quint32 channels)
{
    return std::isfinite(sampleRate) && sampleRate > 0 && channels != 0;
}

QCoro::Task<bool> startAfterHandoff(bool waitForInput, std::function<bool()> isCurrent, std::function<bool()> start,
                                    std::function<QCoro::Task<bool>()> pause)
{
    const int attempts = waitForInput ? 20 : 1;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // Asked again after each pause, because the capture may have ended while this coroutine
        // was suspended.
        if (!isCurrent())
            co_return false;
        if (start())
            co_return true;
        // No pause follows the last attempt, so 20 attempts make at most 19 pauses.
        if (waitForInput && attempt < attempts && !co_await pause())
            co_return false;
    }
    co_return false;
}

bool needsReview(const QString& text)
{
    int characters = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Counting stops at 221, so a very long text is not walked to its end; 220 characters alone
    // still pass.
    while (finder.toNextBoundary() != -1 && characters < 221)
        ++characters;
    if (characters >= 221)
        return true;
    const QString lower = text.toLower();
    for (const char* word : {"подпункт", "подзадач", "шаги", "пункты", "subtask", "steps", "қадамдар"}) {
        if (lower.contains(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

QString editText(const QString& text, const std::optional<QString>& currentTitle, const QStringList& otherTitles)
{
    if (!currentTitle)
        return text;
    const QString lower = text.toLower();
    for (const QString& title : otherTitles) {
        // A title of one or two units would turn up inside ordinary words and wrongly count as
        // another item being named.
        if (title == *currentTitle || title.size() < 3)
            continue;
        if (lower.contains(title.toLower()))
            return text;
    }
    static const QRegularExpression pointsHere(QString::fromUtf8("(?i)(это дело|текущее дело|сюда|ему подпункт|this task|to this)"));
    if (!pointsHere.match(text).hasMatch())
        return text;
    return text + QString::fromUtf8(" Контекст экрана: дело «") + *currentTitle
           + QString::fromUtf8("». Используй его только если человек не назвал другое дело.");
}

std::optional<QString> spaceId(const std::optional<QString>& current, const QList<Space>& spaces)
{
    if (current) {
        for (const Space& space : spaces) {
            if (space.id == *current)
                return space.id;
        }
    }
    // Also reached when the current id is not in the list, so a stale id is never returned.
    for (const Space& space : spaces) {
        if (space.kind == QLatin1String("personal"))
            return space.id;
    }
    for (const Space& space : spaces) {
        if (space.owner.kind == QLatin1String("user"))
            return space.id;
    }
    return std::nullopt;
}

}  // namespace VoiceCapture
