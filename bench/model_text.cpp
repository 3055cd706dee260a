// Node text of the whole mixer tree plus "/-localprefs" (about 22 KB): writing
// it, and applying it to a fresh tree. Times are in microseconds; the counters
// give lines per second and the text size. Goals: write < 1000 us, apply < 5000 us.
#include "tests/support/NodeTextSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
    int writeWholeTree (const nodetext::MixerTree& tree, std::vector<char>& buffer)
    {
        const int limit = static_cast<int> (buffer.size());
        const int n = writeText (tree.root.get(), buffer.data(), 0, 0, limit);
        return writeText (tree.localprefs, buffer.data(), n, 0, limit);
    }

    const std::string& wholeTreeText()
    {
        static const std::string text = []
        {
            nodetext::MixerTree tree;
            std::vector<char> buffer (NodeText::treeBufferSize);
            return std::string (buffer.data(), static_cast<size_t> (writeWholeTree (tree, buffer)));
        }();
        return text;
    }

    double lineCount (const std::string& text)
    {
        return static_cast<double> (std::count (text.begin(), text.end(), '\n'));
    }

    void setCounters (benchmark::State& state, const std::string& text)
    {
        state.counters["lines/s"] = benchmark::Counter (lineCount (text), benchmark::Counter::kIsIterationInvariantRate);
        state.counters["bytes"] = static_cast<double> (text.size());
        state.counters["lines"] = lineCount (text);
    }

    void BM_writeTextWholeTree (benchmark::State& state)
    {
        nodetext::MixerTree tree;
        std::vector<char> buffer (NodeText::treeBufferSize);

        for (auto _ : state)
        {
            benchmark::DoNotOptimize (writeWholeTree (tree, buffer));
            benchmark::ClobberMemory();
        }

        setCounters (state, wholeTreeText());
        state.SetLabel ("goal < 1000 us");
    }

    void BM_applyTextWholeTree (benchmark::State& state)
    {
        const std::string& text = wholeTreeText();

        for (auto _ : state)
        {
            // A fresh tree each time, so every value is a first assignment.
            state.PauseTiming();
            auto tree = std::make_unique<nodetext::MixerTree>();
            state.ResumeTiming();

            benchmark::DoNotOptimize (applyText (tree->root.get(), text.data(), static_cast<int> (text.size())));

            state.PauseTiming();
            tree.reset();
            state.ResumeTiming();
        }

        setCounters (state, text);
        state.SetLabel ("goal < 5000 us");
    }

    BENCHMARK (BM_writeTextWholeTree)->Unit (benchmark::kMicrosecond);
    BENCHMARK (BM_applyTextWholeTree)->Unit (benchmark::kMicrosecond);
}
