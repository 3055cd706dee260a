// GUI-thread CPU time of the mixer page (the "Mixer" tab over the 21 channel
// strips) while meter stream 1 arrives at the fastest rate (every 50 ms), on a
// real (virtual) display: the page in a desktop window, moving levels on every
// strip meter, the message loop painting what changed. Goal: under 5 % of one
// core. Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Model.h"
#include "views/mixer/FaderSection.h"

#include <vector>

namespace
{
    void BM_MixerPageGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            FaderSection page;
            page.selectTab (FaderSection::mixerTab);
            benchsupport::DesktopHost window (page);

            std::vector<int16_t> block (100);

            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int i = 0; i < 100; ++i)
                    block[(size_t) i] = benchsupport::level (i, seconds);
                page.handleChange (ChangeRecord::make ('M', 1, 1, block.data()));
            });
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct MixerBenchApplication : benchsupport::BenchApplication
    {
        MixerBenchApplication() : BenchApplication ("vorna_mixer_bench") {}
    };
}

BENCHMARK (BM_MixerPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (MixerBenchApplication)
