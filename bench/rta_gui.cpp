// GUI-thread CPU time of the RTA page while the spectrum (stream 4) arrives
// every 50 ms, on a real (virtual) display: the page in a desktop window, the
// message loop painting it. Bars with peak hold and the automatic gain, and
// the spectrograph, at 780 x 424. Goal: under 5 % of one core each. The
// spectrograph at 1600 x 900 is printed beside them (no goal). Run under
// xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "views/rta/RtaPage.h"

#include <vector>

namespace
{
    void BM_RtaPageGuiCpu (benchmark::State& state)
    {
        const bool spectrograph = state.range (0) != 0;
        const int width = (int) state.range (1), height = (int) state.range (2);

        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            auto& rta = *getLocalRoot()->rta;
            rta.mode->setStep (spectrograph ? 1 : 0);
            rta.autogain->setStep (1);
            getMixerRoot()->prefs->rta->peakhold->setStep (2);
            getMixerRoot()->localprefs->rtacompact->setStep (0);

            RtaPage page;
            page.setSize (width, height);
            page.start();
            benchsupport::DesktopHost window (page);

            std::vector<int16_t> spectrum (100);
            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int i = 0; i < (int) spectrum.size(); ++i)
                    spectrum[(size_t) i] = benchsupport::level (i, seconds);
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::rta, spectrum.data()));
            });
            state.SetLabel (width == 780 ? "goal: gui_cpu_percent under 5 (% of one core)" : "no goal (large window)");
            page.stop();
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct RtaBenchApplication : benchsupport::BenchApplication
    {
        RtaBenchApplication() : BenchApplication ("vorna_rta_bench") {}
    };
}

BENCHMARK (BM_RtaPageGuiCpu)
    ->ArgNames ({ "spectrograph", "width", "height" })
    ->Args ({ 0, 780, 424 })
    ->Args ({ 1, 780, 424 })
    ->Args ({ 1, 1600, 900 })
    ->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (RtaBenchApplication)
