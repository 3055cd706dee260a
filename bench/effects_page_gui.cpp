// GUI-thread CPU time of the mixer page's "FX" tab while meter stream 3
// arrives at the fastest rate (every 50 ms) together with the 50-ms tick, two
// units running a stereo delay whose "Tap" buttons blink (at 250 and 400 ms),
// on a real (virtual) display: the page in a desktop window, the message loop
// painting what changed. Goal: under 5 % of one core. Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "views/mixer/FaderSection.h"

#include <string>
#include <vector>

namespace
{
    void makeStereoDelay (int unit, float timeMs)
    {
        auto& fx = *getMixerRoot()->fxunits[unit];
        const auto* codes = fxTypeCodesByValue();
        for (int v = 0; v < numFxTypes; ++v)
            if (std::string (codes[v]) == "DLY")
                fx.type->setStep (v);
        fx.getParam (2)->setValue (timeMs);
    }

    void BM_EffectsPageGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            FaderSection page;
            page.selectTab (FaderSection::fxTab);
            makeStereoDelay (0, 250.0f);
            makeStereoDelay (2, 400.0f);
            for (int u : { 0, 2 })
            {
                auto& fx = *getMixerRoot()->fxunits[u];
                page.handleChange (ChangeRecord::make ('N', NodeKind::fxUnit, u, fx.type));
            }
            benchsupport::DesktopHost window (page);

            std::vector<int16_t> effects (4 * 14);
            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int i = 0; i < (int) effects.size(); ++i)
                    effects[(size_t) i] = benchsupport::level (i, seconds);
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::fx, effects.data()));
                page.handleChange (ChangeRecord::make (RecordCode::tick, 3, 0, nullptr));
            });
            state.SetLabel ("goal: gui_cpu_percent under 5 (% of one core)");
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct EffectsPageBenchApplication : benchsupport::BenchApplication
    {
        EffectsPageBenchApplication() : BenchApplication ("vorna_effects_page_bench") {}
    };
}

BENCHMARK (BM_EffectsPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (EffectsPageBenchApplication)
