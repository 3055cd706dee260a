/*
 * Applies a slot picked in a channel's insert box. It asks the user before taking a slot held
 * elsewhere, and before using an effect unit whose insert step is 0. choose turns the box choice
 * into a slot and an effect unit, then collects the insert/sel of every other input, bus or main
 * holding that slot. It writes either at once or after an Overwrite answer. The lambdas copy the
 * target, the choice and the conflicts, so a later answer writes what was chosen when the question
 * was asked.
 */
#include "views/channel/InsertAssignment.h"

#include "app/controls/xCombobox.h"
#include "link/Prompter.h"
#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/StripSections.h"

#include <vector>

namespace
{
    /** The insert slot (1-8, "Fx1A" ... "Fx4B") of a channel's insert/sel; main
        holds both slots of its unit. */
    bool holdsSlot (const Cchannel& ch, int slot)
    {
        if (ch.insert == nullptr || ch.insert->sel == nullptr)
            return false;
        const int sel = ch.insert->sel->getStep();
        if (sel <= 0)
            return false;
        // Main's step names a unit: slots 1 and 2 give 2/2 = 1 and 3/2 = 1, so step 1 holds both.
        if (ch.getIndex() == Cchannel::mainStrip)
            return (slot + 1) / 2 == sel;
        return sel == slot;
    }
}

void InsertAssignment::choose (xCombobox& box, int owner, bool mainBox)
{
    Cparam* target = box.getParam();
    const int choice = box.getSelectedItemIndex();
    auto* r = getMixerRoot();
    if (target == nullptr || choice < 0 || r == nullptr)
        return;
    if (choice == 0)
    {
        // OFF frees the slot: nothing to ask.
        target->setStep (0);
        return;
    }

    // Main's choice 2 means slot 3, the first of unit 1, and slot 4 is checked with it; another
    // box's choice is the slot itself. The unit is (slot - 1) / 2, so slot 4 gives unit 1.
    const int slot = mainBox ? 2 * choice - 1 : choice;
    const int unit = (slot - 1) / 2;
    if (unit < 0 || unit >= Croot::numFxUnits)
        return;

    std::vector<Cparam*> conflicts;
    auto check = [&] (int strip)
    {
        // The owner's own current slot is never counted as a conflict.
        if (strip == owner)
            return;
        auto* other = r->strips[strip];
        if (holdsSlot (*other, slot) || (mainBox && holdsSlot (*other, slot + 1)))
            conflicts.push_back (other->insert->sel);
    };
    for (int s = 0; s < Cchannel::numInputs; ++s)
        check (s);
    for (int s = Cchannel::firstBus; s < Cchannel::firstFxSend; ++s)
        check (s);
    check (Cchannel::mainStrip);

    // An insert step of 0 triggers the second question, and its "Insert on" answer writes 1.
    Cparam* unitInsert = r->fxunits[unit]->insert;
    // The SafePointer becomes null if the box is deleted before the answer, so a Cancel then skips
    // the update.
    juce::Component::SafePointer<xCombobox> shownBox (&box);

    auto write = [target, choice, unitInsert]
    {
        target->setStep (choice);
        if (unitInsert != nullptr && unitInsert->getStep() == 0)
        {
            PromptQuestion q;
            q.title = "Side-chain Effect!";
            q.message = "Switch to Insert mode?";
            q.buttons = { "Insert on", "Cancel" };
            askUser (q, [unitInsert] (int answer)
            {
                if (answer == 0)
                    unitInsert->setStep (1);
            });
        }
    };

    if (conflicts.empty())
    {
        write();
        return;
    }

    PromptQuestion q;
    q.icon = PromptQuestion::Icon::warning;
    q.title = "Insert position already in use!";
    q.message = "Do you want to overwrite?";
    q.buttons = { "Overwrite", "Cancel" };
    askUser (q, [conflicts, write, shownBox] (int answer)
    {
        if (answer == 0)
        {
            for (auto* p : conflicts)
                p->setStep (0);
            write();
        }
        else if (shownBox != nullptr)
        {
            shownBox->update();
        }
    });
}
