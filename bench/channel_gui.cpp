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
    void measureTab (benchmark::State& state, int tab, const std::vector<int>& streams)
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

            std::vector<std::vector<int16_t>> values;
            for (int s : streams)
                values.emplace_back ((size_t) MeterStream::valueCounts[s]);

            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (size_t k = 0; k < streams.size(); ++k)
                {
                    auto& v = values[k];
                    for (int i = 0; i < (int) v.size(); ++i)
                    {
                        const auto level = benchsupport::level (i, seconds);
                        v[(size_t) i] = streams[k] == MeterStream::automix ? (int16_t) (-level / 8) : level;
                    }
                    page.handleChange (ChangeRecord::make ('M', 1, streams[k], v.data()));
                }
            });
            state.SetLabel ("goal: gui_cpu_percent under 5 (% of one core)");
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    const std::vector<int> channelStreams { MeterStream::channel, MeterStream::fx, MeterStream::automix };

    void BM_ChannelPageGuiCpu (benchmark::State& state) { measureTab (state, FaderSection::channelTab, channelStreams); }
    void BM_GatePageGuiCpu (benchmark::State& state) { measureTab (state, FaderSection::gateTab, channelStreams); }
    void BM_SendsPageGuiCpu (benchmark::State& state)
    {
        measureTab (state, FaderSection::sendsTab, { MeterStream::channel, MeterStream::mix });
    }

    struct ChannelBenchApplication : benchsupport::BenchApplication
    {
        ChannelBenchApplication() : BenchApplication ("vorna_channel_bench") {}
    };
}

BENCHMARK (BM_ChannelPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_GatePageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_SendsPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (ChannelBenchApplication)
