#pragma once

// Shared by the file tests: trees, a folder of their own, a prompter that
// records every question, and a change sink that runs text jobs on demand.

#include "files/Cpreset.h"

#include "tests/support/NodeTextSupport.h"

#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/NodeText.h"
#include "link/Prompter.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace filestest
{
    /** A fresh mixer tree and editor-local tree. */
    struct Trees
    {
        std::unique_ptr<Croot> root { new Croot() };
        std::unique_ptr<Clocal> local { new Clocal() };

        Cparam* param (const char* path) const
        {
            Cnode* n = root->findNode (path[0] == '/' ? path + 1 : path);
            return n != nullptr ? n->asParam() : nullptr;
        }

        void select (int strip) const { local->chan->selidx->setStep (strip); }
    };

    // The text forms and parameter walks of the node-text tests.
    using nodetext::collectParams;
    using nodetext::shown;
    using nodetext::written;

    /** What "/-prefs", "/-stat", "/-snap", "/-action" and "/-localprefs" hold. */
    inline std::string editorOnlyGroups (const Croot& root)
    {
        std::string s;
        for (const Cnode* c = root.firstChildOrNull(); c != nullptr; c = c->nextSibling())
            if (c->getName()[0] == '-')
                s += written (c);
        return s;
    }

    /** Random steps everywhere below node, in child order (an effect type before
        its parameters); names of blanks, letters and 8-bit bytes. */
    inline void assignRandomly (Cnode* node, std::mt19937& rng)
    {
        static const char alphabet[] = "abcXYZ019 -_.,/#%\x80\x93\xe9\xff";
        std::vector<Cparam*> params;
        collectParams (node, params);

        for (Cparam* p : params)
        {
            if (p->getType() == ParamType::String)
            {
                std::string value ((size_t) std::uniform_int_distribution<int> (0, p->getMaxStep()) (rng), 'a');
                for (auto& c : value)
                    c = alphabet[std::uniform_int_distribution<int> (0, (int) sizeof (alphabet) - 2) (rng)];
                p->setString (value.data(), (int) value.size());
                continue;
            }
            const int lo = std::min (p->getMinStep(), p->getMaxStep());
            const int hi = std::max (p->getMinStep(), p->getMaxStep());
            p->setStep (std::uniform_int_distribution<int> (lo, hi) (rng));
        }
    }

    /** A folder of the test's own, deleted afterwards. */
    struct TempFolder
    {
        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("vorna-files-test")
                                .getNonexistentChildFile ("run", "", false);

        TempFolder() { folder.createDirectory(); }
        ~TempFolder() { folder.deleteRecursively(); }

        juce::File file (const char* name) const { return folder.getChildFile (name); }

        juce::File writeBytes (const char* name, const std::string& bytes) const
        {
            const auto f = file (name);
            f.replaceWithData (bytes.data(), bytes.size());
            return f;
        }
    };

    inline std::string readBytes (const juce::File& f)
    {
        juce::MemoryBlock m;
        f.loadFileAsData (m);
        return std::string (static_cast<const char*> (m.getData()), m.getSize());
    }

    /** Answers every question with its first button and keeps it. */
    struct RecordingPrompter : Prompter
    {
        RecordingPrompter() { setPrompter (this); }
        ~RecordingPrompter() override { setPrompter (nullptr); }

        void ask (const PromptQuestion& q, std::function<void (int)> answered) override
        {
            questions.push_back (q);
            if (answered != nullptr)
                answered (0);
        }

        /** "title|message|buttons" of each question, for one comparison. */
        std::vector<std::string> asked() const
        {
            std::vector<std::string> out;
            for (const auto& q : questions)
                out.push_back ((q.title + "|" + q.message + "|" + q.buttons.joinIntoString (",")).toStdString());
            return out;
        }

        std::vector<PromptQuestion> questions;
    };

    /** Stands in for the change queue: keeps the records, and runs the text
        jobs when drained, one line per turn as the queue thread would. */
    struct QueueStandIn : ChangeSink
    {
        QueueStandIn() { setChangeSink (this); }
        ~QueueStandIn() override
        {
            setChangeSink (nullptr);
            for (auto* job : jobs)
                discardTextJob (job);
        }

        void postRecord (const ChangeRecord& r, bool) override
        {
            if (r.code == 'X')
                jobs.push_back (static_cast<TextJob*> (r.pointer));
            else
                records.push_back (r);
        }

        /** Runs every posted job to its end; returns the number of jobs started. */
        int drain()
        {
            int started = 0;
            while (! jobs.empty())
            {
                TextJob* job = jobs.front();
                jobs.pop_front();
                started += job->position == 0 ? 1 : 0;
                processTextJob (job);
            }
            return started;
        }

        int count (char code) const
        {
            int n = 0;
            for (const auto& r : records)
                n += r.code == code ? 1 : 0;
            return n;
        }

        std::deque<TextJob*> jobs;
        std::vector<ChangeRecord> records;
    };

    /** Trees, a preset-files object without the effect-list pause, a temporary
        folder and a prompter that records the questions. */
    struct PresetFixture
    {
        TempFolder temp;
        Trees t;
        Cpreset presets { *t.root, *t.local };
        RecordingPrompter prompter;

        PresetFixture() { presets.setEffectListPause (0); }
    };
}
