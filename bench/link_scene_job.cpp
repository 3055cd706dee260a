// A whole scene posted to the running change queue as one text job, the way a
// scene file is loaded: the time until its last line has been applied. Each
// iteration alternates between two scenes that differ in every channel name,
// so every line changes a value and posts its record (no mixer: nothing is
// sent, the offline coupling reads the records). Goal: well under a second
// for a whole scene; a queue that idles between lines would take the idle
// wait times the number of lines.
#include "link/CmessageQueue.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/Model.h"
#include "model/NodeText.h"
#include "model/StripSections.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    std::string sceneText (Croot& root)
    {
        std::vector<char> buffer (NodeText::treeBufferSize);
        const int n = writeText (&root, buffer.data(), 0, 0, static_cast<int> (buffer.size()));
        return std::string (buffer.data(), static_cast<size_t> (n));
    }

    /** The scene with every strip named by mark, and the last strip's name set
        once more on a line of its own, which is applied last. */
    std::string namedScene (Croot& root, char mark)
    {
        for (auto* strip : root.strips)
        {
            const char name[] = { 'S', mark, 0 };
            strip->config->name->setString (name, 2);
        }
        return sceneText (root) + "/main/st/config \"S" + mark + "\"\n";
    }

    void BM_sceneAsTextJob (benchmark::State& state)
    {
        buildModel();
        Croot& root = *getMixerRoot();
        loadFactoryDefaults (root, 1);

        CmessageQueue queue (root);
        const std::string scenes[] = { namedScene (root, 'a'), namedScene (root, 'b') };
        while (queue.getNumUnread() > 0)
            queue.runTurn();
        queue.startThread();

        Cparam& last = *root.strips[Cchannel::numStrips - 1]->config->name;
        int next = 0;

        for (auto _ : state)
        {
            const std::string& text = scenes[next];
            const std::string expected = next == 0 ? "Sa" : "Sb";
            next = 1 - next;

            auto* copy = new char[text.size()];
            std::memcpy (copy, text.data(), text.size());
            queue.postText (&root, copy, static_cast<int> (text.size()), true, TextOrigin::local);

            while (last.getString() != expected)
                juce::Thread::yield();
        }

        queue.stopThread (2000);
        state.counters["lines"] = static_cast<double> (std::count (scenes[0].begin(), scenes[0].end(), '\n'));
        state.SetLabel ("goal < 200 ms a scene");
    }

    BENCHMARK (BM_sceneAsTextJob)->Unit (benchmark::kMillisecond)->UseRealTime()->MinTime (2.0);
}

BENCHMARK_MAIN();
