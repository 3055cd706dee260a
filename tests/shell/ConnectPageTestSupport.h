#pragma once

// Helpers of the connection page tests: the page with a real controller and
// change queue (records reach the page through the queue thread and the
// message loop, as in the editor), a prompter that notes every question and
// answers as the test says, a mouse that sends events through the page's
// window, and simulated mixers as child processes.

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/shell/ChildProgram.h"
#include "tests/shell/MessagePump.h"
#include "tests/shell/PrivateDataFolder.h"

#include "views/setup/ConnectPage.h"

#include "link/CmessageQueue.h"
#include "link/Discovery.h"
#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "link/Prompter.h"

#include "app/controls/TreeText.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace juce
{
    // Lists of texts in test messages.
    inline void PrintTo (const StringArray& texts, std::ostream* out)
    {
        *out << "[" << texts.joinIntoString (" | ") << "]";
    }
}

namespace connecttest
{
    using guitest::pumpUntil;
    using guitest::pumpFor;

    inline juce::String textOf (const Cparam* p)
    {
        const auto s = p->getString();
        return TreeText::toDisplay (s.c_str(), (int) s.size());
    }

    inline void setText (Cparam* p, const juce::String& text)
    {
        const auto bytes = TreeText::toBytes (text);
        p->setString (bytes.data(), (int) bytes.size());
    }

    inline Csetnetwork& network() { return *getLocalRoot()->setup->network; }
    inline Clocalprefs& prefs() { return *getMixerRoot()->localprefs; }

    //==============================================================================
    /** Notes every question; answers with the button the test chose for its
        title (by text), or holds it until answer() when told to, or refuses. */
    class ScriptedPrompter : public Prompter
    {
    public:
        struct Asked
        {
            PromptQuestion question;
            std::function<void (int)> answered;
        };

        ScriptedPrompter() { setPrompter (this); }
        ~ScriptedPrompter() override { setPrompter (nullptr); }

        /** Questions whose title starts with titleStart get this button. */
        void answerWith (const juce::String& titleStart, const juce::String& button) { choices[titleStart] = button; }
        /** Questions whose title starts with titleStart wait for answer(). */
        void hold (const juce::String& titleStart) { choices[titleStart] = {}; }

        void ask (const PromptQuestion& q, std::function<void (int)> answered) override
        {
            asked.push_back ({ q, {} });

            for (const auto& [start, button] : choices)
            {
                if (! q.title.startsWith (start))
                    continue;
                if (button.isEmpty())
                {
                    asked.back().answered = std::move (answered);
                    return;
                }
                answered (juce::jmax (0, q.buttons.indexOf (button)));
                return;
            }
            answered (q.buttons.size() - 1);
        }

        /** Answers the held question with this title start. */
        bool answer (const juce::String& titleStart, const juce::String& button)
        {
            for (auto& a : asked)
            {
                if (a.answered && a.question.title.startsWith (titleStart))
                {
                    auto f = std::move (a.answered);
                    a.answered = nullptr;
                    f (a.question.buttons.indexOf (button));
                    return true;
                }
            }
            return false;
        }

        int count (const juce::String& titleStart) const
        {
            int n = 0;
            for (const auto& a : asked)
                if (a.question.title.startsWith (titleStart))
                    ++n;
            return n;
        }

        const PromptQuestion* last (const juce::String& titleStart) const
        {
            for (auto a = asked.rbegin(); a != asked.rend(); ++a)
                if (a->question.title.startsWith (titleStart))
                    return &a->question;
            return nullptr;
        }

        std::vector<Asked> asked;

    private:
        std::map<juce::String, juce::String> choices;
    };

    //==============================================================================
    /** The page on a desktop window with the controller and the change queue
        around it, wired as the main component wires them. The network state
        and the remembered address start cleared. */
    class PageRig : public juce::MessageListener
    {
    public:
        PageRig()
        {
            buildModel();
            clearConnectionState();

            com = std::make_unique<osc::OscCom> (*getMixerRoot(), *getLocalRoot());
            queue = std::make_unique<CmessageQueue> (*getMixerRoot());
            queue->setListener (this);
            queue->setSender (com.get());
            com->setQueue (queue.get());
            com->setConnectionEvents (&finder);
            finder.setController (com.get());
            queue->startThread();

            window.setBounds (0, 0, ConnectPage::pageWidth, ConnectPage::pageHeight);
            window.addAndMakeVisible (page);
            page.setTopLeftPosition (0, 0);
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ~PageRig() override
        {
            com->cancelSynchronisation();
            com->stopThread (osc::OscCom::stopTimeoutMs);
            if (com->isConnected())
                com->disconnect();
            queue->stopThread (2000);
            com->setQueue (nullptr);
            com->setConnectionEvents (nullptr);
            queue.reset();
            com.reset();
            window.removeFromDesktop();
            clearConnectionState();
        }

        static void clearConnectionState()
        {
            auto& n = network();
            for (auto* p : { n.status, n.connect, n.sync, n.syncDir })
                p->setStep (0);
            for (auto* p : { n.xname, n.xmodel, n.version, n.ipaddr, prefs().ipaddr })
                setText (p, {});
            prefs().xmodel->setStep (1);
        }

        /** Records reach the page as in the editor's dispatch. */
        void handleMessage (const juce::Message& message) override
        {
            const auto* m = dynamic_cast<const MyMessage*> (&message);
            if (m == nullptr || m->type != MyMessage::changeRecord || m->data.getSize() != sizeof (ChangeRecord))
                return;

            ChangeRecord record;
            std::memcpy (&record, m->data.getData(), sizeof (ChangeRecord));
            page.handleChange (record);
        }

        /** Waits until the queue has handed every record posted so far to the page. */
        void settle()
        {
            pumpUntil ([this] { return queue->getNumUnread() == 0; }, 2000);
            pumpFor (30);
        }

        template <typename T>
        T* find (const juce::String& name) const
        {
            for (auto* c : page.getChildren())
                if (auto* t = dynamic_cast<T*> (c); t != nullptr && c->getName() == name)
                    return t;
            return nullptr;
        }

        juce::Button& button (const juce::String& text) const
        {
            for (auto* c : page.getChildren())
                if (auto* b = dynamic_cast<juce::Button*> (c); b != nullptr && b->getButtonText() == text)
                    return *b;
            ADD_FAILURE() << "no button " << text;
            static juce::TextButton none;
            return none;
        }

        juce::ComponentPeer& peer() { return *window.getPeer(); }

        MixerFinder finder { (buildModel(), network()), prefs() };   // the trees before anything that binds to them
        ConnectPage page { finder };
        std::unique_ptr<osc::OscCom> com;
        std::unique_ptr<CmessageQueue> queue;
        ScriptedPrompter prompter;

    private:
        juce::Component window;
    };

    //==============================================================================
    /** Sends mouse events into the window that holds c, as the windowing
        system would. */
    class Mouse
    {
    public:
        explicit Mouse (juce::ComponentPeer& p) : peer (p) {}
        ~Mouse() { send ({ -50.0f, -50.0f }, {}, separateGap); }

        void click (juce::Component& c, juce::Point<int> at)
        {
            const auto p = toPeer (c, at);
            send (p, {}, separateGap);
            // Nothing runs between press and release: the desktop's mouse timer
            // would otherwise move the mouse to the real pointer's place.
            send (p, down(), 10, false);
            send (p, {}, 10);
        }

        void click (juce::Component& c) { click (c, c.getLocalBounds().getCentre()); }

        void doubleClick (juce::Component& c, juce::Point<int> at)
        {
            const auto p = toPeer (c, at);
            send (p, {}, separateGap);
            for (int i = 0; i < 2; ++i)
            {
                send (p, down(), quickGap, false);
                send (p, {}, quickGap, i == 1);
            }
        }

    private:
        static juce::ModifierKeys down() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }

        juce::Point<float> toPeer (juce::Component& c, juce::Point<int> at)
        {
            return peer.getComponent().getLocalPoint (&c, at).toFloat();
        }

        void send (juce::Point<float> position, juce::ModifierKeys mods, int gapMs, bool pumpAfter = true)
        {
            juce::ModifierKeys::currentModifiers = mods;
            // One clock for every mouse of the run: events never go back in time.
            static juce::int64 time = juce::Time::currentTimeMillis();
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += gapMs);
            if (pumpAfter)
                pumpFor (5);
        }

        static constexpr int separateGap = 500;
        static constexpr int quickGap = 40;

        juce::ComponentPeer& peer;
    };

    /** The centre of a row of the device table, in the table's coordinates. */
    inline juce::Point<int> rowCentre (juce::TableListBox& table, int row)
    {
        return table.getRowPosition (row, true).getCentre();
    }

    //==============================================================================
    /** vorna-mixer-sim as a child process, ready once it says it is listening;
        killed outright at the end. */
    class Sim
    {
    public:
        explicit Sim (const std::vector<std::string>& arguments)
            : program (VORNA_SIM_PROGRAM, arguments)
        {
            ready = program.waitForOutput ("listening");
        }

        bool ready = false;

    private:
        guitest::ChildProgram program;
    };

    /** Sets the probe-target variable for the life of the object. */
    class ProbeTargets
    {
    public:
        explicit ProbeTargets (const char* list) { ::setenv (Discovery::probeVariable, list, 1); }
        ~ProbeTargets() { ::unsetenv (Discovery::probeVariable); }
    };

    using guitest::PrivateDataFolder;
}
