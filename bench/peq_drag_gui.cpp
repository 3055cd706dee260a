// GUI-thread CPU time of the "PEQ" tab while a band handle is dragged without
// pause (a drag event every 16 ms, back and forth over the 700-px curve, with
// the band's changed frequency and gain coming back as change records) and
// meter stream 0 arrives at the fastest rate (every 50 ms), on a real
// (virtual) display: the page in a desktop window, the message loop painting
// what changed. Goal: under 10 % of one core. Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "model/StripEq.h"
#include "views/channel/ChannelEq.h"
#include "views/channel/ChannelPeq.h"
#include "views/mixer/FaderSection.h"

#include <cmath>
#include <vector>

namespace
{
    // Period of the drag events, and also the step added to the synthetic event time in mouse, so
    // each event is stamped 16 ms after the one before it, whatever the real time.
    constexpr int dragPeriodMs = 16;

    // Sends one left-button event straight to the peer at a point in page coordinates: with down
    // true it presses or drags, with false it moves or releases.
    void mouse (juce::ComponentPeer& peer, juce::Point<float> at, bool down)
    {
        // Static, so the base time is taken on the first call and shared by all later calls; each
        // call adds dragPeriodMs, so event times always increase.
        static juce::int64 time = juce::Time::currentTimeMillis();
        const auto mods = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        // The global modifier state is set as well, so code that reads it instead of the event
        // sees the same button.
        juce::ModifierKeys::currentModifiers = mods;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time += dragPeriodMs);
    }

    void BM_PeqHandleDragGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            constexpr int channelIndex = 2;
            // Channel 2 is selected before the page is built; channelIndex also picks the strip
            // and goes into every change record below.
            getLocalRoot()->chan->selidx->setStep (channelIndex);
            FaderSection page;
            page.selectTab (FaderSection::eqTab);
            benchsupport::DesktopHost window (page);
            // Both casts are on references, so they throw std::bad_cast if the EQ tab's page is
            // not a ChannelEq or its parametric page is not a ChannelPeq.
            auto& peq = dynamic_cast<ChannelPeq&> (dynamic_cast<ChannelEq&> (*page.getChannelPage (FaderSection::eqTab)).getParametricPage());
            auto& band = *getMixerRoot()->strips[channelIndex]->eq->bands[1];
            // Band 1 starts at a known point (frequency step 100, gain 0), and the record tells
            // the PEQ view as a received change would.
            band.f->setStep (100);
            band.g->setValue (0.0f);
            peq.handleChange (ChangeRecord::make ('N', NodeKind::eqBand, channelIndex, band.f));

            auto& handle = peq.getCurve().getHandle (1);
            auto& peer = *page.getPeer();
            // Peer events are in the page's coordinate space, so the handle's centre is converted
            // from the handle to the page.
            const auto start = page.getLocalPoint (&handle, handle.getLocalBounds().getCentre()).toFloat();
            // A move and then a press on the handle, so every later down event is a drag of that
            // handle.
            mouse (peer, start, false);
            mouse (peer, start, true);

            std::vector<int16_t> channel (8);
            double nextMeter = 0.0;
            int drags = 0;
            for (auto _ : state)
            {
                const double wallStart = juce::Time::getMillisecondCounterHiRes();
                const double cpuStart = benchsupport::threadCpuSeconds();
                // Both schedules start at wallStart, so the first pass sends a drag and a meter at
                // once; adding the period keeps a fixed rate, and a late loop sends one event per
                // pass until it catches up.
                double nextDrag = wallStart;
                nextMeter = wallStart;

                while (juce::Time::getMillisecondCounterHiRes() - wallStart < benchsupport::measuredSeconds * 1000.0)
                {
                    const double now = juce::Time::getMillisecondCounterHiRes();
                    const double seconds = (now - wallStart) / 1000.0;
                    if (now >= nextDrag)
                    {
                        // Back and forth over +-150 px and +-20 px: frequency and gain both move.
                        const auto offset = juce::Point<float> ((float) (150.0 * std::sin (seconds * 2.0)),
                                                                (float) (20.0 * std::sin (seconds * 3.0)));
                        mouse (peer, start + offset, true);
                        // What the change queue would bring back.
                        peq.handleChange (ChangeRecord::make ('N', NodeKind::eqBand, channelIndex, band.f));
                        peq.handleChange (ChangeRecord::make ('N', NodeKind::eqBand, channelIndex, band.g));
                        ++drags;
                        nextDrag += dragPeriodMs;
                    }
                    if (now >= nextMeter)
                    {
                        for (int i = 0; i < (int) channel.size(); ++i)
                            channel[(size_t) i] = benchsupport::level (i, seconds);
                        page.handleChange (ChangeRecord::make ('M', 1, MeterStream::channel, channel.data()));
                        nextMeter += benchsupport::streamPeriodMs;
                    }
                    // Drains every pending message, the repaints included, so the painting is
                    // charged to this thread's CPU time.
                    while (juce::dispatchNextMessageOnSystemQueue (true))
                    {
                    }
                    // Sleeping leaves idle time off the CPU counter and sets the loop's
                    // granularity at about 1 ms.
                    juce::Thread::sleep (1);
                }

                const double wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
                const double cpu = benchsupport::threadCpuSeconds() - cpuStart;
                state.SetIterationTime (wallSeconds);
                // For example, 0.5 s of thread CPU over 10 s of wall time gives 5 %; with a 16 ms
                // period drags_per_s should come out near 62.5.
                state.counters["gui_cpu_percent"] = 100.0 * cpu / wallSeconds;
                state.counters["drags_per_s"] = drags / wallSeconds;
            }
            // Releases the button so the drag ends before the page is destroyed.
            mouse (peer, start, false);
            state.SetLabel ("goal: gui_cpu_percent under 10 (% of one core)");
        }
        // Reset only after the inner block has destroyed the page and window that use the look and
        // feel.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct PeqBenchApplication : benchsupport::BenchApplication
    {
        PeqBenchApplication() : BenchApplication ("vorna_peq_bench") {}
    };
}

BENCHMARK (BM_PeqHandleDragGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (PeqBenchApplication)
