#pragma once

#include "views/PlaceholderView.h"

#include "app/MainWindowTitle.h"
#include "model/Clocal.h"
#include "model/Model.h"

/** Stand-in for the mixer page with its tabs ("Mixer", "Channel", "Input",
    "Gate", "Comp", "Sends", "Main", "Meter"): 1154 x 712, first receiver of
    every change record. Like the real page it renews the main window's title
    when the connection status changes. */
class FaderSection : public PlaceholderView
{
public:
    static constexpr int pageWidth = 1154;
    static constexpr int pageHeight = 712;

    FaderSection() : PlaceholderView ("Mixer page", pageWidth, pageHeight) {}

    void handleChange (const ChangeRecord& record) override
    {
        const auto* local = getLocalRoot();
        if (record.code == 'N' && local != nullptr && record.pointer == local->setup->network->status)
            MainWindowTitle::refresh();
    }
};
