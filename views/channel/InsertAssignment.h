#pragma once

class xCombobox;

/** What happens when the user picks a slot in a channel's insert box (the
    overview's and the "Input" tab's): OFF frees the slot at once; a slot that
    another input, bus or main holds asks "Insert position already in use!"
    (Overwrite frees the other holder, Cancel puts the box back); a slot on an
    effect unit in send mode then asks "Switch to Insert mode?".

    Answers come later (asynchronous windows) and act on the channel and slot
    chosen when asked, not on what is selected by then. GUI thread only. */
namespace InsertAssignment
{
    /** box: bound to the insert/sel of strip owner (mainBox: main's "Fx1" ...
        "Fx4", which hold both slots of their unit). */
    void choose (xCombobox& box, int owner, bool mainBox);
}
