/*
 * Builds and lays out the strips of one user list. Each slot has three parallel entries (channel
 * strip, mixer strip, channel number) that setSlot and clearSlot always change together, and
 * resized places only the slots that have strips. Change records come in through handleChange,
 * which forwards each one to the strips it concerns, sends meter records to showMeters, and
 * answers changes of the list's own count and showmix by rebuilding slots and resizing. The move
 * pad, while shown, is kept in front of the strips across rebuilds.
 */
#include "views/mixer/UserSection.h"

#include "views/mixer/Cuserchnselect.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/MainSectionIcons.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    constexpr int buttonSize = 36;
    constexpr int captionHeight = 16;
    constexpr int selectY = 6, moveY = 58, mixY = 110;

    // Relies on a mixer root being present.
    Cuserchannels& userList (int list) { return *getMixerRoot()->localprefs->user[list]; }
}

UserSection::UserSection (int listIndex, FaderSection* page)
    : list (juce::jlimit (0, 1, listIndex)), mixerPage (page)
{
    setName ("User Section");
    // The constructor builds no strips; they appear only once rebuildSlots runs.
    channels.fill (blank);

    auto& user = userList (list);
    count = juce::jlimit (0, maxSlots, (int) user.count->getStep());
    showMix = user.showmix->getStep() > 0;

    using I = MainSectionIcons::Icon;
    selectButton.setImages (MainSectionIcons::icon (I::tick, false), MainSectionIcons::icon (I::tick, true));
    moveButton.setImages (MainSectionIcons::icon (I::leftRight, false), MainSectionIcons::icon (I::leftRight, true));
    moveButton.setClickingTogglesState (true);
    mixButton.setImages (MainSectionIcons::icon (I::arrowsOut, false), MainSectionIcons::icon (I::arrowsIn, true));
    // The button writes showmix itself; the layout follows only when the showmix record comes back
    // through handleChange.
    mixButton.setParam (user.showmix);   // on the press
    for (auto* b : { &selectButton, &moveButton, &mixButton })
    {
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    const auto size = sizeFor (count, showMix);
    setSize (size.getWidth(), size.getHeight());
}

UserSection::~UserSection()
{
    for (auto* b : { &selectButton, &moveButton, &mixButton })
        b->removeListener (this);
}

juce::Rectangle<int> UserSection::sizeFor (int n, bool withMix) noexcept
{
    // Example: three entries with the mixer strips give 47 * 3 + 48 = 189 by 374 + 316 = 690; zero
    // or one entry gives 128 wide.
    return { 0, 0, n > 1 ? slotWidth * n + 48 : 128, baseHeight + (withMix ? mixHeight : 0) };
}

//==============================================================================
void UserSection::clearSlot (int k)
{
    strips[(size_t) k].reset();
    mixStrips[(size_t) k].reset();
    channels[(size_t) k] = blank;
}

void UserSection::setSlot (int k, int channel)
{
    if (k < 0 || k >= maxSlots)
        return;
    clearSlot (k);
    // Channels outside 0-36 are clamped, so 50 becomes 36 (blank).
    channel = juce::jlimit (0, blank, channel);
    channels[(size_t) k] = channel;

    // A blank keeps hidden strips: the slot stays empty.
    auto strip = std::make_unique<ChannelStrip> (juce::jmin (channel, firstDca - 1), nullptr);
    auto mix = std::make_unique<MixerStrip>();
    if (channel != blank)
    {
        strip->setChannel (channel);
        // A DCA slot's mixer strip stays unbound; resized keeps it hidden.
        if (channel < firstDca)
            mix->setChannel (channel);
        mix->onSelectTab = [this] (int tab) { if (mixerPage != nullptr) mixerPage->selectTab (tab); };
    }
    // Both are added hidden; resized alone decides their visibility.
    addChildComponent (*mix);
    addChildComponent (*strip);
    strips[(size_t) k] = std::move (strip);
    mixStrips[(size_t) k] = std::move (mix);
    resized();
}

void UserSection::rebuildSlots()
{
    auto& user = userList (list);
    // Runs over all 40 slots, so slots at or beyond the count are freed.
    for (int k = 0; k < maxSlots; ++k)
    {
        if (k < count)
            setSlot (k, user.channel[k]->getStep());
        else
            clearSlot (k);
    }
    resized();
}

//==============================================================================
void UserSection::countChanged()
{
    auto& user = userList (list);
    const int newCount = juce::jlimit (0, maxSlots, (int) user.count->getStep());

    // One more entry: only its slot is new. Anything else (a shrink, a jump,
    // a move that posts the count unchanged) builds every slot from the list.
    if (newCount == count + 1)
    {
        // Example: a count going from 3 to 4 builds only slot 3. Its strips stay hidden in
        // setSlot's layout because the count is still 3; sizeChanged lays them out again after the
        // count is raised.
        setSlot (count, user.channel[count]->getStep());
        count = newCount;
    }
    else
    {
        // The count must be set first, because rebuildSlots reads it.
        count = newCount;
        rebuildSlots();
    }
    sizeChanged();
}

void UserSection::showMixChanged()
{
    mixButton.update();
    showMix = userList (list).showmix->getStep() > 0;
    // A shown pad is removed, and the move button is unlit without notification so that
    // buttonClicked does not run again.
    if (moveButton.getToggleState())
    {
        moveButton.setToggleState (false, juce::dontSendNotification);
        setPadShown (false);
    }
    sizeChanged();
}

void UserSection::sizeChanged()
{
    const auto size = sizeFor (count, showMix);
    setSize (size.getWidth(), size.getHeight());
    resized();   // the slots change even when the size does not
    // Runs after the layout, so the window fits the final size. The pad comes to the front again,
    // because strips added by setSlot are stacked above it.
    if (onSizeChanged)
        onSizeChanged();
    if (pad != nullptr)
        pad->toFront (false);
}

void UserSection::setPadShown (bool shown)
{
    if (! shown)
    {
        // Hiding destroys the pad; each showing makes a new one for this list.
        pad.reset();
        return;
    }
    pad = std::make_unique<mousePad> (list);
    addAndMakeVisible (*pad);
    resized();
    pad->toFront (false);
}

//==============================================================================
void UserSection::buttonClicked (juce::Button* button)
{
    if (button == &selectButton)
    {
        // The Select button's toggle state is cleared so it does not stay lit while the chooser is
        // open in its call-out box.
        if (selectButton.getToggleState())
            selectButton.setToggleState (false, juce::dontSendNotification);
        juce::CallOutBox::launchAsynchronously (std::make_unique<Cuserchnselect> (list),
                                                selectButton.getScreenBounds(), nullptr);
    }
    else if (button == &moveButton)
    {
        setPadShown (moveButton.getToggleState());
    }
}

void UserSection::handleChange (const ChangeRecord& record)
{
    if (record.code == RecordCode::meter)
        return showMeters (record);
    // Every record other than a meter record needs the local code and a pointer.
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    const int ch = record.index;
    // Only slots below 32 have a bound mixer strip.
    auto toMixStrip = [&] (int k) { if (channels[(size_t) k] < firstDca) mixStrips[(size_t) k]->handleChange (record); };

    for (int k = 0; k < count; ++k)
    {
        if (strips[(size_t) k] == nullptr || channels[(size_t) k] == blank)
            continue;
        const int shown = channels[(size_t) k];
        auto& strip = *strips[(size_t) k];

        switch (record.kind)
        {
            case NodeKind::stripConfig:
            case NodeKind::mix:
            case NodeKind::automix:
            case NodeKind::send:   // a strip in send mode shows the sends of its own channel
                // record.index is the record's channel; these kinds reach only the slots that show
                // that channel.
                if (shown == ch)
                {
                    toMixStrip (k);
                    strip.handleChange (record);
                }
                break;
            case NodeKind::preamp:
            case NodeKind::linkPairs:
            case NodeKind::headamp:
                // Preamp, link and headamp records reach every mixer strip, whatever its channel.
                toMixStrip (k);
                break;
            case NodeKind::gate:
            case NodeKind::dynamics:
            case NodeKind::eq:
            case NodeKind::eqBand:
            case NodeKind::geq:
                if (shown == ch)
                    toMixStrip (k);
                break;
            case NodeKind::dca:
            case NodeKind::muteGroups:
            case NodeKind::prefs:
            case NodeKind::automixGroups:
                strip.handleChange (record);
                break;
            case NodeKind::soloSwitches:
                // Channels above 20 take every solo record; the others take only their own solo
                // parameter.
                if (shown > 20 || p == ChannelStrip::soloParam (shown))
                    strip.handleChange (record);
                break;
            case NodeKind::local:
                // The selection, and the connection status (another model's headamp wiring).
                strip.handleChange (record);
                toMixStrip (k);
                break;
            case NodeKind::localPrefs:
            {
                auto& prefs = *getMixerRoot()->localprefs;
                if (p == prefs.fdrfine || p == prefs.invertmutes)
                    strip.handleChange (record);
                else if (p == prefs.xmodel)
                    toMixStrip (k);
                break;
            }
            default:
                break;
        }
    }

    // A change of the channel selection repaints the section.
    if (record.kind == NodeKind::local && p == getLocalRoot()->chan->selidx)
        repaint();
    // This list's own count and showmix are handled after the strips have had the record.
    if (record.kind == NodeKind::localPrefs)
    {
        auto& user = userList (list);
        if (p == user.count)
            countChanged();
        else if (p == user.showmix)
            showMixChanged();
    }
}

void UserSection::showMeters (const ChangeRecord& record)
{
    // The pointer is an array of 16-bit levels; record.index names the meter stream.
    const auto* v = static_cast<const int16_t*> (record.pointer);
    if (v == nullptr)
        return;

    for (int k = 0; k < count; ++k)
    {
        const int ch = channels[(size_t) k];
        if (strips[(size_t) k] == nullptr || ch == blank)
            continue;
        auto& fader = strips[(size_t) k]->getFader();

        switch (record.index)
        {
            case MeterStream::mix:
                // Mix stream layout: channels 0-15 read one level each; 16-20 read pairs (17 reads
                // v[18] and v[19]); 21-30 read v[ch + 5] (21 reads v[26]); 31 reads v[36] and
                // v[37].
                if (ch < 16)
                    fader.setLevel (0, v[ch]);
                else if (ch < 21)
                {
                    fader.setLevel (0, v[16 + 2 * (ch - 16)]);
                    fader.setLevel (1, v[17 + 2 * (ch - 16)]);
                }
                else if (ch < 31)
                    fader.setLevel (0, v[ch + 5]);
                else if (ch == 31)
                {
                    fader.setLevel (0, v[36]);
                    fader.setLevel (1, v[37]);
                }
                break;
            case MeterStream::dca:
                if (ch >= firstDca)
                    fader.setLevel (0, v[ch - firstDca]);
                break;
            case MeterStream::automix:
                if (ch < 16)
                    fader.setReduction (v[ch]);
                break;
            case MeterStream::dynamics:
                // Dynamics meters go only to mixer strips while they are shown.
                if (ch < firstDca && showMix)
                    mixStrips[(size_t) k]->handleChange (record);
                break;
            default:
                // An unknown stream ends the whole loop.
                return;
        }
    }
}

//==============================================================================
void UserSection::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff606060));
    g.setColour (juce::Colours::black);
    g.fillRect (getLocalBounds().reduced (2));

    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // The captions sit in the same right-hand column that resized gives the buttons, under Select
    // and Move.
    const int x = getWidth() - 42;
    g.drawText ("Select", x, 40, buttonSize, captionHeight, juce::Justification::centred);
    g.drawText ("Move", x, 92, buttonSize, captionHeight, juce::Justification::centred);
}

void UserSection::resized()
{
    const int x = getWidth() - 42;
    selectButton.setBounds (x, selectY, buttonSize, buttonSize);
    moveButton.setBounds (x, moveY, buttonSize, buttonSize);
    mixButton.setBounds (x, mixY, buttonSize, buttonSize);

    for (int k = 0; k < maxSlots; ++k)
    {
        auto* strip = strips[(size_t) k].get();
        auto* mix = mixStrips[(size_t) k].get();
        if (strip == nullptr)
            continue;
        const int ch = channels[(size_t) k];
        // Slots at or beyond the count, or blank ones, keep their strips hidden.
        const bool used = k < count && ch != blank;
        // Slots run left to right inside the 2-pixel border, so slot 2 starts at x = 96. The
        // channel strip moves down by the mixer strip's height while showMix is on.
        const int x0 = 2 + slotWidth * k;
        mix->setBounds (x0, 2, slotWidth, mixHeight);
        mix->setVisible (used && showMix && ch < firstDca);
        strip->setBounds (x0, 2 + (showMix ? mixHeight : 0), slotWidth, ChannelStrip::stripHeight);
        strip->setVisible (used);
    }

    if (pad != nullptr)
        pad->setBounds (1, 1, slotWidth * count, getHeight() - 2);
}
