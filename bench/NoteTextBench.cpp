#include "ZazorKit/tasks/ItemText.h"

#include <QtCore/QString>

#include <benchmark/benchmark.h>

// A note as shown (bullets, inline markdown, link detection) against its
// length, for texts built to send the readers far ahead from every step:
// link openers whose destination never closes, titles that never close,
// "<" that opens no autolink, and an address followed by closing brackets.
// The plain scan of the same texts is the linear baseline: the time per
// character of a note should stay a constant multiple of it.
namespace note_text_bench {

QString repeated(const char* piece, qsizetype length)
{
    const QString unit = QString::fromUtf8(piece);
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

// A text of `length` characters: the piece repeated, or for "address" one
// address followed by closing brackets.
QString note(const char* shape, qsizetype length)
{
    if (qstrcmp(shape, "address") == 0)
        return QStringLiteral("https://example.org/") + repeated(")", length - 20);
    return repeated(shape, length);
}

void NoteText(benchmark::State& state, const char* shape)
{
    const QString text = note(shape, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ItemText::note(text).runs().size());
    state.SetComplexityN(state.range(0));
}

// Looks at each character once, as the note readers' own steps do.
void PlainScan(benchmark::State& state, const char* shape)
{
    const QString text = note(shape, state.range(0));
    for (auto _ : state) {
        qsizetype spaces = 0;
        for (const QChar c : text)
            spaces += c.isSpace() || c == u'(' ? 1 : 0;
        benchmark::DoNotOptimize(spaces);
    }
    state.SetComplexityN(state.range(0));
}

#define NOTE_BENCHMARKS(name, shape)                                                                              \
    BENCHMARK_CAPTURE(PlainScan, name, shape)->RangeMultiplier(2)->Range(4096, 32768)->Complexity();             \
    BENCHMARK_CAPTURE(NoteText, name, shape)->RangeMultiplier(2)->Range(4096, 32768)->Complexity()

NOTE_BENCHMARKS(open_destinations, "[](");
NOTE_BENCHMARKS(open_titles, "[](a (");
NOTE_BENCHMARKS(angle_brackets, "a <b ");
NOTE_BENCHMARKS(closing_brackets, "address");
NOTE_BENCHMARKS(dotted_words, "a.");
NOTE_BENCHMARKS(ordinary_note, "- купить **молоко** и [хлеб](https://shop.example/b) до 18:00, см. www.site.org\n");

} // namespace note_text_bench
