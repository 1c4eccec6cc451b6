#pragma once

#include "bench/start/BenchItems.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace BenchItems {

// The store shapes the Today figures are taken in, at 10,000, 40,000 and
// 100,000 items, as the arguments {items, completed today, islands,
// pulled}: two shapes of the day, spread (a handful completed today) and
// busy (2,000, 8,000 and 14,748), each with every item on one island and
// spread over a family's twenty; and a family's store of 100,000 on twenty
// islands as the service's pages leave it (Shape::pulled), its done fifth
// completed over the past year (spread) or all today (busy).
inline void storeShapes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"items", "doneToday", "islands", "pulled"});
    for (const auto& [items, busy] : {std::pair{10000, 2000}, std::pair{40000, 8000}, std::pair{100000, 14748}}) {
        for (const int islands : {1, 20}) {
            bench->Args({items, 5, islands, 0});
            bench->Args({items, busy, islands, 0});
        }
    }
    bench->Args({100000, 0, 20, 1});
    bench->Args({100000, 100000, 20, 1});
}

// The shape of a benchmark's arguments from storeShapes().
inline Shape shapeOf(const benchmark::State& state)
{
    Shape shape;
    shape.count = int(state.range(0));
    shape.doneToday = int(state.range(1));
    shape.islands = int(state.range(2));
    shape.pulled = state.range(3) != 0;
    return shape;
}

}  // namespace BenchItems
