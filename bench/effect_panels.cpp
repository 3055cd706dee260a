// Creating and showing the panel of every effect number (construction,
// binding on layer 0 and one paint), the artwork already drawn by an earlier
// round. Goal: under 30 ms for each effect number; the slowest is printed.
// Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/Model.h"
#include "views/effects/EffectContent.h"
#include "views/effects/EffectUnits.h"

#include <array>
#include <string>

namespace
{
    void BM_EffectPanelCreateAndShow (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;   // a type change then sets no defaults
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        auto& unit = *getMixerRoot()->fxunits[0];

        std::array<double, numFxTypes> worstOf {};
        auto round = [&] (bool measure)
        {
            for (int value = 0; value < numFxTypes; ++value)
            {
                unit.type->setStep (value);
                const int e = unit.getTypeRow();
                const double start = juce::Time::getMillisecondCounterHiRes();
                auto editor = EffectUnits::makeEditor (0, e);
                editor->show (0, 0, e);
                const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
                const double ms = juce::Time::getMillisecondCounterHiRes() - start;
                benchmark::DoNotOptimize (image.getWidth());
                if (measure)
                    worstOf[(size_t) e] = juce::jmax (worstOf[(size_t) e], ms);
            }
        };
        round (false);   // draws and caches the artwork

        for (auto _ : state)
        {
            const double start = juce::Time::getMillisecondCounterHiRes();
            round (true);
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }

        int slowest = 0;
        for (int e = 1; e < numFxTypes; ++e)
            if (worstOf[(size_t) e] > worstOf[(size_t) slowest])
                slowest = e;
        state.counters["slowest_ms"] = worstOf[(size_t) slowest];
        state.counters["slowest_effect"] = slowest;
        state.SetLabel (std::string ("goal: each effect's panel created and shown under 30 ms; slowest: ") + fxTypeName (slowest));
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct EffectPanelsBenchApplication : benchsupport::BenchApplication
    {
        EffectPanelsBenchApplication() : BenchApplication ("vorna_effect_panels_bench") {}
    };
}

BENCHMARK (BM_EffectPanelCreateAndShow)->Iterations (10)->UseManualTime()->Unit (benchmark::kMillisecond);

START_JUCE_APPLICATION (EffectPanelsBenchApplication)
