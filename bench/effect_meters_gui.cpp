// GUI-thread CPU time of four open effect windows whose panels read meter
// stream 3 (Combinator, Dual Ultimo, De-esser, Vintage Reverb) while the
// stream arrives at its fastest rate (every 50 ms), on a real (virtual)
// display with the message loop painting what changed. Goal: under 5 % of
// one core. Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "views/effects/EffectComponent.h"
#include "views/effects/EffectUnits.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
    // Sets the unit's type to the index whose code matches by string; if no code matches, the type
    // stays as it was, and if several matched, the last one would win.
    void setType (int unit, const char* code)
    {
        const auto* codes = fxTypeCodesByValue();
        for (int v = 0; v < numFxTypes; ++v)
            if (std::string (codes[v]) == code)
                getMixerRoot()->fxunits[unit]->type->setStep (v);
    }

    // The run builds the model and a connected link, opens four windows with their effect types,
    // then feeds frames of the fx meter stream while measureGuiCpu times the GUI thread.
    void BM_FourEffectWindowsWithStream3 (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        // The look-and-feel is a local, so the inner block lets the windows and panels be
        // destroyed before it is cleared at the end.
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            const char* const types[4] = { "CMB", "ULC2", "DES", "VREV" };
            std::array<std::unique_ptr<juce::DocumentWindow>, 4> windows;
            EffectUnits effects;
            // The host returns the unit's own window when asked to show it and nullptr otherwise,
            // so each window must exist before openEffectWindow is called for its unit.
            effects.setWindowHost ([&windows] (int unit, bool show) { return show ? windows[(size_t) unit].get() : nullptr; });
            for (int u = 0; u < 4; ++u)
            {
                setType (u, types[u]);
                windows[(size_t) u] = std::make_unique<juce::DocumentWindow> ("FX", juce::Colour (0xff111111), juce::DocumentWindow::allButtons);
                // Windows step 30 px right and 250 px down per unit; unit 3 sits at (110, 770).
                windows[(size_t) u]->setBounds (20 + 30 * u, 20 + 250 * u, EffectComponent::windowWidth, EffectComponent::windowHeight);
                windows[(size_t) u]->setVisible (true);
                effects.openEffectWindow (u, true);
            }

            std::vector<int16_t> entries (MeterStream::valueCounts[MeterStream::fx]);
            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int u = 0; u < 4; ++u)
                    for (int k = 0; k < 14; ++k)
                    {
                        // Unit u owns 14 consecutive entries; unit 2, value 5 lands at index 33.
                        const int i = 14 * u + k;
                        const bool level = k < 2 || k >= 12;   // in and out levels; the rest reduction and activity
                        // The other values are a sine of amplitude 1000 whose rate grows with k
                        // and whose phase shifts with i, so each entry changes from frame to
                        // frame.
                        entries[(size_t) i] = level ? benchsupport::level (i, seconds)
                                                    : (int16_t) std::lround (1000.0 * std::sin (seconds * (1.1 + 0.13 * k) + i));
                    }
                // One record per frame carries all four units' values.
                effects.handleChange (ChangeRecord::make ('M', 1, MeterStream::fx, entries.data()));
            });
            state.SetLabel ("goal: gui_cpu_percent under 5 (% of one core)");
            effects.setWindowHost (nullptr);
            for (auto& w : windows)
                w->clearContentComponent();
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct EffectMetersBenchApplication : benchsupport::BenchApplication
    {
        EffectMetersBenchApplication() : BenchApplication ("vorna_effect_meters_bench") {}
    };
}

// One iteration; its time is set manually by measureGuiCpu and reported in seconds.
BENCHMARK (BM_FourEffectWindowsWithStream3)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (EffectMetersBenchApplication)
