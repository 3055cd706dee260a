/*
 * Writes a JSON-lines description of every visible component of the shown top-level windows to one
 * file. describe walks a window recursively, recording the class, the bounds in window coordinates
 * and, when boundParam finds one, the bound parameter's address and text. writeNow joins all
 * windows and writes the file atomically. A timer polls the desktop and calls writeNow once per
 * tick in which a window appears that was not seen before.
 */
#include "app/shell/ComponentDump.h"

#include "app/controls/BoundSlider.h"
#include "app/controls/FxButton.h"
#include "app/controls/FxFader.h"
#include "app/controls/FxRotary.h"
#include "app/controls/TreeText.h"
#include "app/controls/gButton.h"
#include "app/controls/iButton.h"
#include "app/controls/mFader.h"
#include "app/controls/rButton.h"
#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xTextbox.h"

#include "files/AtomicFileWrite.h"
#include "model/Cparam.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

namespace
{
    /** The parameter a control is bound to, or nullptr. The controls share no
        base, so each bound kind is asked in turn. */
    Cparam* boundParam (juce::Component& c)
    {
        // The first matching kind wins, so the order of these casts decides which getParam answers
        // for a class that is more than one of them.
        if (auto* s = dynamic_cast<BoundSlider*> (&c)) return s->getParam();
        if (auto* f = dynamic_cast<mFader*> (&c)) return f->getParam();
        if (auto* b = dynamic_cast<xButton*> (&c)) return b->getParam();
        if (auto* b = dynamic_cast<gButton*> (&c)) return b->getParam();
        if (auto* b = dynamic_cast<iButton*> (&c)) return b->getParam();
        if (auto* b = dynamic_cast<rButton*> (&c)) return b->getParam();
        if (auto* b = dynamic_cast<tButton*> (&c)) return b->getParam();
        if (auto* b = dynamic_cast<FxButton*> (&c)) return b->getParam();
        if (auto* f = dynamic_cast<FxFader*> (&c)) return f->getParam();
        if (auto* r = dynamic_cast<FxRotary*> (&c)) return r->getParam();
        if (auto* x = dynamic_cast<xCombobox*> (&c)) return x->getParam();
        if (auto* t = dynamic_cast<xTextbox*> (&c)) return t->getParam();
        return nullptr;
    }

    juce::String className (const juce::Component& c)
    {
        const char* mangled = typeid (c).name();
        int status = 0;
        // Null buffers make the demangler allocate its result with malloc, hence std::free below;
        // when demangling fails, the mangled name is used.
        char* plain = abi::__cxa_demangle (mangled, nullptr, nullptr, &status);
        const juce::String name (status == 0 && plain != nullptr ? plain : mangled);
        std::free (plain);
        return name;
    }

    juce::var boundsOf (juce::Rectangle<int> r)
    {
        auto* b = new juce::DynamicObject();
        b->setProperty ("x", r.getX());
        b->setProperty ("y", r.getY());
        b->setProperty ("width", r.getWidth());
        b->setProperty ("height", r.getHeight());
        return juce::var (b);
    }

    void describe (juce::Component& window, juce::Component& c, juce::String& out)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("window", window.getName());
        o->setProperty ("class", className (c));
        o->setProperty ("name", c.getName());
        o->setProperty ("id", c.getComponentID());
        // Converts the component's own bounds into the window's coordinates, so a component nested
        // several levels deep still reports where it sits in the window.
        o->setProperty ("bounds", boundsOf (window.getLocalArea (&c, c.getLocalBounds())));
        o->setProperty ("visible", c.isVisible());
        o->setProperty ("enabled", c.isEnabled());
        if (auto* p = boundParam (c))
        {
            o->setProperty ("address", juce::String (p->getPath()));
            o->setProperty ("text", TreeText::formatParam (*p).trim());
        }
        out << juce::JSON::toString (juce::var (o), true) << "\n";

        // A hidden child is skipped together with its whole subtree; the component passed in is
        // always written first, itself.
        for (auto* child : c.getChildren())
            if (child->isVisible())
                describe (window, *child, out);
    }

    bool isShownWindow (const juce::Component* c)
    {
        return c != nullptr && c->isVisible() && c->isOnDesktop();
    }
}

std::unique_ptr<ComponentDump> ComponentDump::fromEnvironment()
{
    const char* path = std::getenv (environmentVariable);
    // An unset or empty variable turns the dump off; a relative path is taken against the current
    // working directory.
    if (path == nullptr || *path == 0)
        return nullptr;
    return std::make_unique<ComponentDump> (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path)));
}

ComponentDump::ComponentDump (const juce::File& target) : file (target)
{
    startTimer (pollIntervalMs);
}

ComponentDump::~ComponentDump() = default;

juce::String ComponentDump::describeWindow (juce::Component& window)
{
    juce::String out;
    describe (window, window, out);
    return out;
}

bool ComponentDump::writeNow()
{
    juce::String text;
    auto& desktop = juce::Desktop::getInstance();
    // Hidden desktop windows are left out of the file.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible())
            text << describeWindow (*window);

    const auto bytes = text.toStdString();
    if (writeFileAtomically (file, bytes.data(), bytes.size()))
        return true;

    std::cerr << "vorna-edit: cannot write the window tree to " << file.getFullPathName() << std::endl;
    return false;
}

void ComponentDump::timerCallback()
{
    // A deleted window leaves a null safe pointer behind; dropping these keeps the list from
    // growing and lets a new window at a reused address count as new.
    seen.erase (std::remove_if (seen.begin(), seen.end(), [] (const auto& w) { return w == nullptr; }), seen.end());

    bool shownFirst = false;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);
        if (! isShownWindow (window))
            continue;
        // A window that is hidden and shown again without being deleted stays in the list, so it
        // triggers no new dump.
        if (std::find (seen.begin(), seen.end(), window) != seen.end())
            continue;
        seen.emplace_back (window);
        shownFirst = true;
    }

    // Several windows appearing in one tick still cost a single write.
    if (shownFirst)
        writeNow();
}
