/*
 * Times the art generator and, as a separate benchmark, the reading and parsing of its sources.
 * The two share no state and report no ratio, so their times are compared side by side in the
 * results. Both take the art directory from the `ZAZOR_WORLD_ART_DIR` macro, set when the program
 * is built.
 */
#include "tools/worldgen/ArtGrid.h"
#include "tools/worldgen/ArtPalette.h"
#include "tools/worldgen/ArtSource.h"
#include "tools/worldgen/BlockFile.h"
#include "tools/worldgen/WorldGen.h"

#include <benchmark/benchmark.h>

// The world art generator's full run over the shipped art (bodies, houses,
// interiors, packing, the sheet's PNG and both JSON files), against its
// baseline: only reading and parsing the same source text.
static void WorldArtReadSourceOnly(benchmark::State& state)
{
    // The file list is made before the loop, so listing the directory is not part of the baseline.
    const ArtSource source(QStringLiteral(ZAZOR_WORLD_ART_DIR));
    const QStringList files = source.allFiles();
    for (auto _ : state) {
        QStringList errors;
        qsizetype parsed = 0;
        for (const QString& file : files) {
            const auto text = source.read(file, errors);
            if (!text) {
                continue;
            }
            // Checked after the read, so files of other kinds still count towards reading time.
            if (!file.endsWith(QLatin1String(".grid")) && !file.endsWith(QLatin1String(".txt"))) {
                continue;
            }
            // The ending picks the parser, except that `palette.txt` is matched by its whole name;
            // every other `.txt` is parsed as a block file.
            if (file.endsWith(QLatin1String(".grid"))) {
                parsed += ArtGrid::parse(file, *text, errors).rows.size();
            } else if (file == QLatin1String("palette.txt")) {
                parsed += ArtPalette::parse(file, *text, errors).names().size();
            } else {
                parsed += BlockFile::parse(file, *text, errors).sections.size();
            }
        }
        // The sum mixes rows, names and sections, and serves only to keep the parsing from being
        // optimised away.
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(WorldArtReadSourceOnly)->Unit(benchmark::kMillisecond);

static void WorldArtGeneratorFullRun(benchmark::State& state)
{
    // Built once outside the loop, so its cost is not in the generator's time.
    const WorldCatalogue catalogue = WorldCatalogue::program();
    for (auto _ : state) {
        const WorldGen gen = WorldGen::run(QStringLiteral(ZAZOR_WORLD_ART_DIR), catalogue);
        benchmark::DoNotOptimize(gen.atlasPng.size());
    }
}
BENCHMARK(WorldArtGeneratorFullRun)->Unit(benchmark::kMillisecond);
