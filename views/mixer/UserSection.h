#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/iButton.h"
#include "model/ChangeRecord.h"
#include "views/mixer/ChannelStrip.h"
#include "views/mixer/MixerStrip.h"
#include "views/mixer/mousePad.h"

#include <functional>

class FaderSection;

/** A user-chosen list of up to 40 strips (the User 1 and User 2 windows),
    from "/-localprefs/user1" or "user2": each entry a channel strip, with the
    mixer strip above it for channels below 32 while "showmix" is on; blank
    entries keep their place and show nothing. Select opens the chooser of
    entries, Move lays the move pad over the strips, and the third button
    switches the mixer strips ("showmix", on the press).

    Width 47 per entry plus 48 (128 for up to one entry), 374 high, 690 with
    the mixer strips. After a change of its size the section calls
    onSizeChanged, so that its window fits it.

    Made anew at each opening of its window, which then calls rebuildSlots().
    GUI thread only; the mixer page is not owned. */
class UserSection : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr int maxSlots = 40;
    static constexpr int blank = 36;
    static constexpr int firstDca = 32;
    static constexpr int slotWidth = 47;
    static constexpr int baseHeight = 374;
    static constexpr int mixHeight = 316;

    /** listIndex 0 or 1; the mixer page (may be null) shows the tab a
        mixer strip's plain click asks for. */
    UserSection (int listIndex, FaderSection* mixerPage);
    ~UserSection() override;

    int getListIndex() const noexcept { return list; }
    int getCount() const noexcept { return count; }
    bool isShowingMix() const noexcept { return showMix; }

    /** The section's size for a count and the showmix switch. */
    static juce::Rectangle<int> sizeFor (int count, bool showMix) noexcept;

    /** Slot k shows channel 0-35, or nothing for 36 (blank). */
    void setSlot (int k, int channel);
    /** Every slot below the count again from the list. */
    void rebuildSlots();

    void handleChange (const ChangeRecord& record);

    /** Called after a change of the section's size. */
    std::function<void()> onSizeChanged;

    /** Channel of slot k (36 for a blank or a slot without strips). */
    int slotChannel (int k) const noexcept { return k >= 0 && k < maxSlots ? channels[(size_t) k] : blank; }
    ChannelStrip* getStrip (int k) noexcept { return k >= 0 && k < maxSlots ? strips[(size_t) k].get() : nullptr; }
    MixerStrip* getMixStrip (int k) noexcept { return k >= 0 && k < maxSlots ? mixStrips[(size_t) k].get() : nullptr; }
    iButton& getSelectButton() noexcept { return selectButton; }
    iButton& getMoveButton() noexcept { return moveButton; }
    iButton& getMixButton() noexcept { return mixButton; }
    mousePad* getPad() noexcept { return pad.get(); }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void clearSlot (int k);
    void countChanged();
    void showMixChanged();
    void sizeChanged();
    void setPadShown (bool shown);
    void showMeters (const ChangeRecord& record);
    bool showsChannel (int k, int channel) const noexcept
    {
        return k < count && strips[(size_t) k] != nullptr && channels[(size_t) k] == channel;
    }

    const int list;
    FaderSection* const mixerPage;
    int count = 0;
    bool showMix = true;

    std::array<std::unique_ptr<ChannelStrip>, maxSlots> strips;
    std::array<std::unique_ptr<MixerStrip>, maxSlots> mixStrips;
    std::array<int, maxSlots> channels;

    iButton selectButton, moveButton, mixButton;
    std::unique_ptr<mousePad> pad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSection)
};
