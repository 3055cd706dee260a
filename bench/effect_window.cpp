// Time from a type-change record of an open effect window to its new editor
// painted: the record handling (new editor, page, title, content) and one
// paint of the window's content. Goal: under 50 ms. Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "views/effects/EffectComponent.h"
#include "views/effects/EffectUnits.h"

namespace
{
    void BM_EffectTypeChangeToPainted (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;   // a type change sets no defaults: the mixer would send them
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            juce::DocumentWindow window ("FX 2 - ", juce::Colour (0xff111111), juce::DocumentWindow::allButtons);
            window.setSize (EffectComponent::windowWidth, EffectComponent::windowHeight);
            window.setVisible (true);

            EffectUnits effects;
            effects.setWindowHost ([&window] (int, bool show) { return show ? &window : nullptr; });
            auto* type = getMixerRoot()->fxunits[1]->type;
            type->setStep (10);
            effects.openEffectWindow (1, true);

            int turn = 0;
            double total = 0.0, worst = 0.0;
            for (auto _ : state)
            {
                type->setStep (++turn % 2 == 0 ? 10 : 12);   // Stereo Delay, Rhythm Delay
                const double start = juce::Time::getMillisecondCounterHiRes();
                effects.handleChange (ChangeRecord::make ('N', NodeKind::fxUnit, 1, type));
                auto* content = window.getContentComponent();
                const auto image = content->createComponentSnapshot (content->getLocalBounds());
                const double ms = juce::Time::getMillisecondCounterHiRes() - start;
                benchmark::DoNotOptimize (image.getWidth());
                state.SetIterationTime (ms / 1000.0);
                total += ms;
                worst = juce::jmax (worst, ms);
            }
            state.counters["mean_ms"] = total / (double) juce::jmax ((int64_t) 1, (int64_t) state.iterations());
            state.counters["worst_ms"] = worst;
            state.SetLabel ("goal: type change to new editor painted under 50 ms");
            effects.setWindowHost (nullptr);
            window.clearContentComponent();
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct EffectBenchApplication : benchsupport::BenchApplication
    {
        EffectBenchApplication() : BenchApplication ("vorna_effect_bench") {}
    };
}

BENCHMARK (BM_EffectTypeChangeToPainted)->Iterations (40)->UseManualTime()->Unit (benchmark::kMillisecond);

START_JUCE_APPLICATION (EffectBenchApplication)
