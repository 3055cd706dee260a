// Value display and parsing against the C library on the same values.
// Goal: formatValue at least as fast as snprintf("%.1f"), parseValue at least as
// fast as strtof. Prints both ratios after the table.
#include "model/Cparam.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace
{
    struct Params
    {
        std::unique_ptr<Cparam> fader { Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f") };
        std::unique_ptr<Cparam> freq { Cparam::newNumber ("f", 0, 20, 20000, -201, "%k1f", Unit::Hz) };
        std::unique_ptr<Cparam> trim { Cparam::newNumber ("trim", 0, -18, 18, 145, "%+5.1f", Unit::dB) };
        Cparam* all[3] { fader.get(), freq.get(), trim.get() };
    };

    // Three parameters with different ranges and formats, owned by the unique_ptrs. all[] keeps
    // them in the order fader, freq, trim, and Texts and BM_parseValue index them by k in that
    // same order.
    Params& params()
    {
        // This is built once, on the first call, and every benchmark shares it. Each setStep call
        // below therefore leaves the parameters at whatever step was set last.
        static Params p;
        return p;
    }

    // Steps spread over each range; the same values feed the C library.
    constexpr int numSteps = 64;

    void BM_formatValue (benchmark::State& state)
    {
        char out[Cparam::maxTextLength];
        int i = 0;
        for (auto _ : state)
        {
            for (auto* p : params().all)
            {
                // (i * 37) % (max + 1) always gives a step between 0 and the maximum, while i runs
                // from 0 to 63. For example, with a maximum step of 100, i = 3 gives 111 % 101 =
                // 10.
                p->setStep ((i * 37) % (p->getMaxStep() + 1));
                benchmark::DoNotOptimize (p->formatValue (out, sizeof (out)));
            }
            i = (i + 1) % numSteps;
        }
    }

    void BM_snprintf (benchmark::State& state)
    {
        char out[Cparam::maxTextLength];
        int i = 0;
        for (auto _ : state)
        {
            for (auto* p : params().all)
            {
                // This sets the same steps as BM_formatValue, so both loops pay for setStep and
                // the two times stay comparable. Only the formatting call differs.
                p->setStep ((i * 37) % (p->getMaxStep() + 1));
                benchmark::DoNotOptimize (std::snprintf (out, sizeof (out), "%.1f", double (p->getValue())));
            }
            i = (i + 1) % numSteps;
        }
    }

    // Holds formatValue's output for every parameter k and step index i, so both parse benchmarks
    // read identical texts.
    struct Texts
    {
        std::string text[3][numSteps];
        Texts()
        {
            char out[Cparam::maxTextLength];
            for (int i = 0; i < numSteps; ++i)
                for (int k = 0; k < 3; ++k)
                {
                    auto* p = params().all[k];
                    // As a side effect, this leaves each parameter at the step for i = 63.
                    p->setStep ((i * 37) % (p->getMaxStep() + 1));
                    p->formatValue (out, sizeof (out));
                    text[k][i] = out;
                }
        }
    };

    const Texts& texts()
    {
        // Built on the first call, which comes before the timed loop, so building the texts is not
        // timed.
        static Texts t;
        return t;
    }

    void BM_parseValue (benchmark::State& state)
    {
        const auto& t = texts();
        int i = 0;
        for (auto _ : state)
        {
            for (int k = 0; k < 3; ++k)
            {
                const auto& s = t.text[k][i];
                benchmark::DoNotOptimize (params().all[k]->parseValue (s.c_str(), (int) s.size()));
            }
            i = (i + 1) % numSteps;
        }
    }

    void BM_strtof (benchmark::State& state)
    {
        const auto& t = texts();
        int i = 0;
        for (auto _ : state)
        {
            for (int k = 0; k < 3; ++k)
                benchmark::DoNotOptimize (std::strtof (t.text[k][i].c_str(), nullptr));
            i = (i + 1) % numSteps;
        }
    }

    BENCHMARK (BM_formatValue);
    BENCHMARK (BM_snprintf);
    BENCHMARK (BM_parseValue);
    BENCHMARK (BM_strtof);

    /** Console output plus a note of each benchmark's time per iteration. */
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        // Keyed by benchmark_name(). For a BENCHMARK without arguments this is the function name,
        // which main looks up.
        std::map<std::string, double> nanoseconds;

        void ReportRuns (const std::vector<Run>& runs) override
        {
            // Real time per iteration, in each run's unit. All four benchmarks use the default
            // unit, so the ratios mix no units.
            for (const auto& r : runs)
                nanoseconds[r.benchmark_name()] = r.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns (runs);
        }
    };
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    auto& ns = reporter.nanoseconds;
    // When a filter leaves a benchmark out, no ratio is printed. Checking with count first stops
    // operator[] from inserting a zero that would end up as a divisor.
    if (ns.count ("BM_formatValue") && ns.count ("BM_snprintf") && ns.count ("BM_parseValue") && ns.count ("BM_strtof"))
    {
        // For example, 45 ns against 60 ns prints 0.75, which meets the goal.
        std::printf ("\nformatValue / snprintf time ratio: %.2f (goal <= 1)\n", ns["BM_formatValue"] / ns["BM_snprintf"]);
        std::printf ("parseValue / strtof time ratio:    %.2f (goal <= 1)\n", ns["BM_parseValue"] / ns["BM_strtof"]);
    }
    return 0;
}
