// GUI-thread CPU time of the graphic EQ page of bus 2 with its analyser
// overlay on, as bars and as spectrograph, while meter streams 0 (the side
// strips) and 4 (the spectrum) arrive at the fastest rate (every 50 ms), on a
// real (virtual) display: the channel tabs in a desktop window, the message
// loop painting what changed. Goal: under 10 % of one core each. Run under
// xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/StripEq.h"
#include "views/channel/ChannelEq.h"
#include "views/mixer/FaderSection.h"

#include <vector>

namespace
{
    void BM_GeqPageGuiCpu (benchmark::State& state)
    {
        const bool spectrograph = state.range (0) != 0;
        constexpr int bus2 = Cchannel::firstBus + 1;

        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            auto& rta = *getLocalRoot()->rta;
            rta.rtaongeq->setStep (1);
            rta.modegeq->setStep (spectrograph ? 1 : 0);
            rta.visibility->setStep (10);
            getMixerRoot()->strips[bus2]->eq->mode->setStep (1);
            auto* geq = getMixerRoot()->strips[bus2]->geq;
            for (int k = 0; k < Cgeq::numBands; ++k)
                geq->bands[k]->setStep (30 + ((k * 7) % 21) - 10);
            getLocalRoot()->chan->selidx->setStep (bus2);

            FaderSection page;
            page.selectTab (FaderSection::eqTab);
            benchsupport::DesktopHost window (page);
            auto* eq = dynamic_cast<ChannelEq*> (page.getChannelPage (FaderSection::eqTab));
            if (eq == nullptr || ! eq->getGraphicPage().isShowing())
                state.SkipWithError ("the graphic EQ page is not on screen");

            std::vector<int16_t> channel (8), spectrum (100);
            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int i = 0; i < (int) channel.size(); ++i)
                    channel[(size_t) i] = benchsupport::level (i, seconds);
                for (int i = 0; i < (int) spectrum.size(); ++i)
                    spectrum[(size_t) i] = benchsupport::level (i, seconds);
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::channel, channel.data()));
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::rta, spectrum.data()));
            });
            state.SetLabel ("goal: gui_cpu_percent under 10 (% of one core)");
            rta.rtaongeq->setStep (0);
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct GeqBenchApplication : benchsupport::BenchApplication
    {
        GeqBenchApplication() : BenchApplication ("vorna_geq_bench") {}
    };
}

BENCHMARK (BM_GeqPageGuiCpu)
    ->ArgNames ({ "spectrograph" })
    ->Arg (0)
    ->Arg (1)
    ->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (GeqBenchApplication)
