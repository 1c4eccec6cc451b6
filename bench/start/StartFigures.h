#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// The times of one kind of start over a run of the benchmark, each start
// kept: a start's time swings with what else the machine does, so the
// figures are medians, with quartiles showing the spread, rather than
// means, which one slow start moves.
class StartFigures {
public:
    void add(double value) { values_.push_back(value); }
    bool empty() const { return values_.empty(); }
    const std::vector<double>& values() const { return values_; }

    // The value below which a share `q` (0..1) of the starts lie,
    // interpolated between the two nearest; 0 with no starts.
    double quantile(double q) const
    {
        if (values_.empty())
            return 0;
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        const double at = std::clamp(q, 0.0, 1.0) * double(sorted.size() - 1);
        const auto below = size_t(std::floor(at));
        const size_t above = std::min(below + 1, sorted.size() - 1);
        return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
    }
    double median() const { return quantile(0.5); }

    // Each start of `measured` against the start of `base` of the same
    // turn: the ratios of the pairs, whose spread says how far one turn's
    // figure can be trusted.
    static StartFigures ratios(const StartFigures& base, const StartFigures& measured)
    {
        StartFigures result;
        const size_t pairs = std::min(base.values_.size(), measured.values_.size());
        for (size_t i = 0; i < pairs; ++i) {
            if (base.values_[i] > 0)
                result.add(measured.values_[i] / base.values_[i]);
        }
        return result;
    }

private:
    std::vector<double> values_;
};

// How many starts a side a first-paint figure takes: ZAZOR_BENCH_STARTS,
// else `fallback`.
inline int startsPerSide(int fallback)
{
    const char* given = std::getenv("ZAZOR_BENCH_STARTS");
    const int chosen = given ? std::atoi(given) : 0;
    return chosen > 0 ? chosen : fallback;
}
