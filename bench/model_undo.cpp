// What the undo history costs the paths that apply received values: a whole
// scene applied as the mixer's node replies (received values), alternating
// between two scenes that differ in every fader and name so every value
// changes, with the history installed (a gesture open on the GUI thread, the
// worst case) and without it, interleaved in the same run. Received values
// are applied on the queue thread, as here on a thread of its own; they and
// the couplings they set off there are never recorded. Goal: within 5 %.
#include "model/ChangeHistory.h"
#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/NodeText.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
    constexpr int rounds = 41;            // per variant, interleaved
    constexpr int scenesPerRound = 100;
    constexpr double goalPercent = 5.0;

    std::string sceneWith (Croot& root, int faderStep, char mark)
    {
        for (auto* strip : root.strips)
        {
            const char name[] = { 'S', mark, 0 };
            strip->config->name->setString (name, 2);
            strip->mix->fader->setStep (faderStep);
        }
        std::vector<char> buffer (NodeText::treeBufferSize);
        const int n = writeText (&root, buffer.data(), 0, 0, static_cast<int> (buffer.size()));
        return std::string (buffer.data(), static_cast<size_t> (n));
    }

    double timeScenes (Croot& root, const std::string (&scenes)[2])
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < scenesPerRound; ++i)
        {
            const auto& text = scenes[i & 1];
            applyText (&root, text.data(), static_cast<int> (text.size()), TextOrigin::received);
        }
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count() / scenesPerRound;
    }

    double median (std::vector<double> v)
    {
        std::sort (v.begin(), v.end());
        return v[v.size() / 2];
    }
}

int main()
{
    Croot root;
    loadFactoryDefaults (root, 1);
    const std::string scenes[2] = { sceneWith (root, 300, 'a'), sceneWith (root, 700, 'b') };

    ChangeHistory history;
    history.beginGesture();

    std::vector<double> with, without;
    std::thread queueThread ([&]
    {
        for (int r = 0; r < rounds; ++r)
        {
            setChangeHistory (nullptr);
            without.push_back (timeScenes (root, scenes));
            setChangeHistory (&history);
            with.push_back (timeScenes (root, scenes));
        }
        setChangeHistory (nullptr);
    });
    queueThread.join();
    history.endGesture();

    const double a = median (without), b = median (with);
    const double percent = (b - a) / a * 100.0;
    std::printf ("received scene, history off: %.3f ms (median of %d)\n", a, rounds);
    std::printf ("received scene, history on:  %.3f ms (median of %d)\n", b, rounds);
    std::printf ("difference %+.2f %% (goal: within %.0f %%) %s; steps recorded: %d\n", percent, goalPercent,
                 std::abs (percent) <= goalPercent ? "met" : "MISSED", history.getNumUndoSteps());
    return 0;
}
