// GUI-thread CPU time of the "Meter" page while streams 1, 2 and 5 arrive at
// the fastest rate (every 50 ms each), on a real (virtual) display: the page
// in a desktop window, moving levels on every stream, the message loop
// painting what changed. Goal: under 5 % of one core. Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/meters/MeterIO.h"

#include <vector>

namespace
{
    void BM_MeterPageGuiCpu (benchmark::State& state)
    {
        benchsupport::Connected link;
        MeterIO page;
        benchsupport::DesktopHost window (page);

        std::vector<int16_t> blocks[3] = { std::vector<int16_t> (100), std::vector<int16_t> (100), std::vector<int16_t> (100) };
        const int streams[3] = { 1, 2, 5 };

        benchsupport::measureGuiCpu (state, [&] (double seconds)
        {
            for (int s = 0; s < 3; ++s)
            {
                for (int i = 0; i < 100; ++i)
                    blocks[s][(size_t) i] = benchsupport::level (i + 100 * s, seconds);
                page.handleChange (ChangeRecord::make ('M', 1, streams[s], blocks[s].data()));
            }
        });
    }

    struct MeterBenchApplication : benchsupport::BenchApplication
    {
        MeterBenchApplication() : BenchApplication ("vorna_meter_bench") {}
    };
}

BENCHMARK (BM_MeterPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (MeterBenchApplication)
