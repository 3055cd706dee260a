// GUI-thread CPU time of the Buses window's section and of a User window's
// section with 40 strips and the mixer strips shown, while meter streams 1,
// 6, 7 and 8 arrive at the fastest rate (every 50 ms), on a real (virtual)
// display: the section in a desktop window, moving levels on every meter,
// the message loop painting what changed. Goal: under 5 % of one core for
// each. Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "views/mixer/BusSection.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/UserSection.h"

#include <cstdio>
#include <vector>

namespace
{
    constexpr double goalPercent = 5.0;

    /** Feeds streams 1, 6, 7 and 8 to a section every period and labels the result with the goal. */
    template <typename Section>
    void measureSection (benchmark::State& state, Section& section)
    {
        benchsupport::DesktopHost window (section);
        std::vector<int16_t> block (128);

        benchsupport::measureGuiCpu (state, [&] (double seconds)
        {
            for (int stream : { MeterStream::mix, MeterStream::dynamics, MeterStream::automix, MeterStream::dca })
            {
                for (int i = 0; i < MeterStream::valueCounts[stream]; ++i)
                    block[(size_t) i] = stream == MeterStream::dynamics ? (int16_t) (-benchsupport::level (i, seconds) / 4)
                                                                        : benchsupport::level (i + 7 * stream, seconds);
                section.handleChange (ChangeRecord::make ('M', 0, stream, block.data()));
            }
        });

        const double cpu = state.counters["gui_cpu_percent"];
        char label[64];
        std::snprintf (label, sizeof (label), "goal < %.0f %%: %s", goalPercent, cpu < goalPercent ? "met" : "NOT met");
        state.SetLabel (label);
    }

    struct LookAndFeelScope
    {
        LookAndFeelScope() { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
        ~LookAndFeelScope() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
        DefaultLookAndFeel lookAndFeel;
    };

    void BM_BusesWindowGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        LookAndFeelScope lf;
        FaderSection page;
        BusSection section (page);
        measureSection (state, section);
    }

    void BM_UserWindow40StripsShowmixGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        LookAndFeelScope lf;
        auto& user = *getMixerRoot()->localprefs->user[0];
        for (int k = 0; k < Cuserchannels::maxChannels; ++k)
            user.channel[k]->setStep (k % 36);   // every strip kind, the DCAs included
        user.count->setStep (Cuserchannels::maxChannels);
        user.showmix->setStep (1);

        FaderSection page;
        UserSection section (0, &page);
        section.rebuildSlots();
        measureSection (state, section);
    }

    struct SectionsBenchApplication : benchsupport::BenchApplication
    {
        SectionsBenchApplication() : BenchApplication ("vorna_sections_bench") {}
    };
}

BENCHMARK (BM_BusesWindowGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_UserWindow40StripsShowmixGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (SectionsBenchApplication)
