#pragma once

#include <benchmark/benchmark.h>

#include <utility>

namespace BenchItems {

// The store shapes the Today figures are taken in, at 10,000, 40,000 and
// 100,000 items, as the arguments {items, completed today, islands}: two
// shapes of the day, spread (a handful completed today) and busy (2,000,
// 8,000 and 14,748), each with every item on one island and spread over a
// family's twenty.
inline void storeShapes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"items", "doneToday", "islands"});
    for (const auto& [items, busy] : {std::pair{10000, 2000}, std::pair{40000, 8000}, std::pair{100000, 14748}}) {
        for (const int islands : {1, 20}) {
            bench->Args({items, 5, islands});
            bench->Args({items, busy, islands});
        }
    }
}

}  // namespace BenchItems
