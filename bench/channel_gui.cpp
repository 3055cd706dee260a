// GUI-thread CPU time of the "Channel" tab, and of the "Gate" tab, showing an
// input channel while meter streams 0 (the selected channel), 3 (effects) and
// 7 (automix) arrive at the fastest rate (every 50 ms), on a real (virtual)
// display: the page in a desktop window, the message loop painting what
// changed; and of the "Sends" tab of an input with streams 0 and 1 (every
// strip's level: the send faders' meters). Goal: under 5 % of one core each.
// Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Clocal.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "views/mixer/FaderSection.h"

#include <vector>

namespace
{
    void measureTab (benchmark::State& state, int tab)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            getLocalRoot()->chan->selidx->setStep (2);
            FaderSection page;
            page.selectTab (tab);
            benchsupport::DesktopHost window (page);

            std::vector<int16_t> channel (8), fx (56), automix (16);

            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int i = 0; i < (int) channel.size(); ++i)
                    channel[(size_t) i] = benchsupport::level (i, seconds);
                for (int i = 0; i < (int) fx.size(); ++i)
                    fx[(size_t) i] = benchsupport::level (i, seconds);
                for (int i = 0; i < (int) automix.size(); ++i)
                    automix[(size_t) i] = (int16_t) -benchsupport::level (i, seconds) / 8;
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::channel, channel.data()));
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::fx, fx.data()));
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::automix, automix.data()));
            });
            state.SetLabel ("goal: gui_cpu_percent under 5 (% of one core)");
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    void BM_SendsPageGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            getLocalRoot()->chan->selidx->setStep (2);
            FaderSection page;
            page.selectTab (FaderSection::sendsTab);
            benchsupport::DesktopHost window (page);

            std::vector<int16_t> channel (MeterStream::valueCounts[MeterStream::channel]);
            std::vector<int16_t> mix (MeterStream::valueCounts[MeterStream::mix]);

            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int i = 0; i < (int) channel.size(); ++i)
                    channel[(size_t) i] = benchsupport::level (i, seconds);
                for (int i = 0; i < (int) mix.size(); ++i)
                    mix[(size_t) i] = benchsupport::level (i, seconds);
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::channel, channel.data()));
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::mix, mix.data()));
            });
            state.SetLabel ("goal: gui_cpu_percent under 5 (% of one core)");
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    void BM_ChannelPageGuiCpu (benchmark::State& state) { measureTab (state, FaderSection::channelTab); }
    void BM_GatePageGuiCpu (benchmark::State& state) { measureTab (state, FaderSection::gateTab); }

    struct ChannelBenchApplication : benchsupport::BenchApplication
    {
        ChannelBenchApplication() : BenchApplication ("vorna_channel_bench") {}
    };
}

BENCHMARK (BM_ChannelPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_GatePageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_SendsPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (ChannelBenchApplication)
