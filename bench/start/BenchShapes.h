#pragma once

#include <benchmark/benchmark.h>

#include <utility>

namespace BenchItems {

// The two shapes of a day the Today figures are taken in, at 10,000, 40,000
// and 100,000 items, as the arguments {items, completed today}: spread (a
// handful completed today) and busy (2,000, 8,000 and 14,748).
inline void storeShapes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"items", "doneToday"});
    for (const auto& [items, busy] : {std::pair{10000, 2000}, std::pair{40000, 8000}, std::pair{100000, 14748}}) {
        bench->Args({items, 5});
        bench->Args({items, busy});
    }
}

}  // namespace BenchItems
