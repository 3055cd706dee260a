// GUI-thread CPU time of the USB Recorder page in PLAY, normal layout, while
// meter stream 9 arrives at the fastest rate (every 50 ms): the record and
// playback meters move, the reels turn, and the elapsed time changes once a
// second. On a real (virtual) display: the page in a desktop window, the
// message loop painting what changed. Goal: under 3 % of one core. Run under
// xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "model/TapeTransport.h"
#include "views/recorder/RecorderControl.h"

#include <string>
#include <vector>

namespace
{
    // Hands over the bytes and the length, so no terminator is relied on.
    void setText (Cparam& p, const std::string& text) { p.setString (text.data(), (int) text.size()); }

    void BM_RecorderPageGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            auto& stat = *getMixerRoot()->state;
            // Step 0 selects the normal layout the page is measured in.
            getMixerRoot()->localprefs->reccompact->setStep (0);
            stat.usbmounted->setStep (1);
            setText (*stat.usbPath, "/MUSIC");
            for (int i = 0; i < 12; ++i)
            {
                stat.dirEntries[i]->type->setStep (i == 0 ? 1 : 0);
                // Entry 0 is the folder LIVE, the rest are files TRACK1.WAV to TRACK11.WAV; for
                // example i = 2 gives TRACK2.WAV, the file set on the tape below.
                setText (*stat.dirEntries[i]->name, i == 0 ? "LIVE" : "TRACK" + std::to_string (i) + ".WAV");
            }
            stat.usbCount->setStep (12);
            setText (*stat.tape->file, "/MUSIC/TRACK2.WAV");
            stat.tape->state->setStep (TapeTransport::play);
            stat.tape->rtime->setStep (3600);

            RecorderControl page;
            // The page is built after the model is set, so these records bring it up to date; the
            // directory count goes as a usbDirectory record, the tape values as tape records.
            for (auto* p : { stat.usbCount, stat.tape->file, stat.tape->state, stat.tape->rtime })
                page.handleChange (ChangeRecord::make ('N', p == stat.usbCount ? NodeKind::usbDirectory : NodeKind::tape, 0, p));
            // Layout is done before hosting, so the check below sees where the meter sits.
            page.resized();
            benchsupport::DesktopHost window (page);
            if (! page.getRecMeter().isShowing())
                state.SkipWithError ("the recorder page is not on screen");

            std::vector<int16_t> levels (MeterStream::valueCounts[MeterStream::recorder]);
            // Starts at -1 so the first callback, at second 0, already sends the times.
            int shownSecond = -1;
            // Counts changes of the reel frame seen after each meter record, at most one per
            // callback.
            int turns = 0, lastFrame = page.getReelFrame();
            benchsupport::measureGuiCpu (state, [&] (double seconds)
            {
                for (int i = 0; i < (int) levels.size(); ++i)
                    levels[(size_t) i] = benchsupport::level (i, seconds);
                page.handleChange (ChangeRecord::make ('M', 1, MeterStream::recorder, levels.data()));
                if (page.getReelFrame() != lastFrame)
                {
                    lastFrame = page.getReelFrame();
                    ++turns;
                }

                // The mixer reports the times once a second.
                if ((int) seconds != shownSecond)
                {
                    shownSecond = (int) seconds;
                    stat.tape->etime->setStep (shownSecond);
                    // Elapsed and remaining always add up to 3600; for example at second 25, etime
                    // is 25 and rtime is 3575.
                    stat.tape->rtime->setStep (3600 - shownSecond);
                    page.handleChange (ChangeRecord::make ('N', NodeKind::tape, 0, stat.tape->etime));
                    page.handleChange (ChangeRecord::make ('N', NodeKind::tape, 0, stat.tape->rtime));
                }
            });
            // Divided by the nominal measuring time, not the measured wall time.
            state.counters["reel_frames_per_s"] = turns / (double) benchsupport::measuredSeconds;
            state.SetLabel ("goal: gui_cpu_percent under 3 (% of one core)");
            // Returns the tape to stop before the page goes out of scope.
            stat.tape->state->setStep (TapeTransport::stop);
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    struct RecorderBenchApplication : benchsupport::BenchApplication
    {
        RecorderBenchApplication() : BenchApplication ("vorna_recorder_bench") {}
    };
}

BENCHMARK (BM_RecorderPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (RecorderBenchApplication)
