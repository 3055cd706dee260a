/*
 * Builds "-snap": the current name, the snapshot index (starting at 1), the load, save and delete
 * numbers from 0 to 64, and then numSnapshots Csnapitem children, each with a name and a scope
 * string.
 */
#include "model/Csnapshot.h"
#include "model/WordLists.h"

// The item is named after position + 1 in two digits but indexed by position, so position 0
// becomes "01" with index 0.
Csnapitem::Csnapitem (int position)
    : Cnode (NodeNames::twoDigit (position + 1), NodeKind::snapshot, position)
{
    name = addChild (Cparam::newString ("name", 1, 31));
    scope = addChild (Cparam::newString ("scope", 2, 59));
}

Csnapshot::Csnapshot()
    : Cnode ("-snap", NodeKind::snapshot, 0)
{
    name = addChild (Cparam::newString ("name", 999, 31));
    currentIndex = addChild (Cparam::newInt ("index", 1, 1, 64, "%d"));
    currentIndex->setInitialStep (1);   // snapshot 1 until the mixer reports (not an assignment)
    load = addChild (Cparam::newInt ("load", 2, 0, 64, "%d"));
    save = addChild (Cparam::newInt ("save", 3, 0, 64, "%d"));
    remove = addChild (Cparam::newInt ("delete", 4, 0, 64, "%d"));

    for (int i = 0; i < numSnapshots; ++i)
        items[i] = addChild (new Csnapitem (i));
}
