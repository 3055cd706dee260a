// GUI-thread CPU time of the In/Out window's "Strabo" page (the 56-column
// grid) while one routing source changes every 50 ms, as when a second client
// patches outputs: the source arrives as a received value and the page
// repaints the changed row, as the dispatch has it do for an output record. The page sits in a
// desktop window on a real (virtual) display. Goal: under 3 % of one core.
// Run under xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "views/routing/Routing.h"
#include "views/routing/RoutingTable.h"

#include <iostream>

namespace
{
    void BM_StraboPageGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            Routing page (RoutingTable::strabo, 1);
            benchsupport::DesktopHost window (page);
            auto& root = *getMixerRoot();
            int turn = 0;

            benchsupport::measureGuiCpu (state, [&] (double)
            {
                auto& output = *root.outputs[8 + turn % 16];   // "/routing/kesa/NN"
                output.src->receiveStep ((turn * 7) % 56);
                page.routingChanged (output.src);
                ++turn;
            });
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        std::cout << "goal: gui_cpu_percent under 3 (one routing source changed every 50 ms)" << std::endl;
    }

    /** The same page and loop with nothing fed: what the measuring loop and
        the window cost by themselves. */
    void BM_StraboPageAtRestGuiCpu (benchmark::State& state)
    {
        buildModel();
        benchsupport::Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        {
            Routing page (RoutingTable::strabo, 1);
            benchsupport::DesktopHost window (page);
            benchsupport::measureGuiCpu (state, [] (double) {});
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        std::cout << "the floor above: the same page and measuring loop with nothing changing" << std::endl;
    }

    struct RoutingBenchApplication : benchsupport::BenchApplication
    {
        RoutingBenchApplication() : BenchApplication ("vorna_routing_bench") {}
    };
}

BENCHMARK (BM_StraboPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_StraboPageAtRestGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

START_JUCE_APPLICATION (RoutingBenchApplication)
