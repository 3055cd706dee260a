/*
 * Runs one of three network pages (LAN, WLAN or access point), chosen by the index given to the
 * constructor. Edits go to a copy of the preferences kept in the local setup tree. Each mixer
 * parameter the page covers is paired with its copy in part. That list decides whether the copy
 * differs, which pair a change record belongs to, and whether APPLY and CANCEL show. Address rows
 * are edited as text parameters and parsed into the copy's octets. APPLY checks the entries,
 * copies the page's group from the copy to the mixer and, after a timer delay, asks the mixer to
 * re-initialise that interface; CANCEL copies the mixer group back over the copy.
 */
#include "views/setup/LanSetup.h"

#include "app/controls/TreeText.h"
#include "link/Prompter.h"

#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/ConsoleNodes.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/DottedAddress.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    constexpr juce::uint32 background = 0xff111111;
    constexpr juce::uint32 textColour = 0xffaaaaaa;
    constexpr juce::uint32 cancelTextOn = 0xffffff00;
    constexpr juce::uint32 applyTextOn = 0xff00ff00;
    constexpr int buttonHeight = 26;
    constexpr int boxHeight = 20;
    // Step values of the mode and security parameters; they match the positions of "STATIC",
    // "OPEN" and "WEP" in the text tables below.
    constexpr int staticMode = 0;
    constexpr int openSecurity = 0;
    constexpr int wepSecurity = 1;
    // The only lengths a WEP key may have; entriesPass warns on any other.
    constexpr int wepShortKey = 5;
    constexpr int wepLongKey = 13;

    // Button texts indexed by step. A page shows only the first modeCount() or securityCount() of
    // them.
    const char* const modeTexts[LanSetup::numModes] = { "STATIC", "DHCP", "DHCP Server" };
    const char* const securityTexts[LanSetup::numSecurities] = { "OPEN", "WEP", "WPA", "WPA2" };
    // Indexed by the page index, which the constructor clamps to 0..2.
    const char* const titles[3] = { "LAN Settings:", "WLAN Settings:", "Access Point Settings:" };

    struct Caption
    {
        const char* text;
        int y;
        bool keyRow;   // only while the security is above OPEN
    };

    // Caption rows sit 40 pixels apart, each 4 pixels above its control row in resized(). For
    // example, "IP Address" at 96 labels the first LAN address box at 100.
    const Caption lanCaptions[] = {
        { "LAN Mode", 56, false }, { "IP Address", 96, false }, { "Subnet Mask", 136, false }, { "Gateway", 176, false },
    };
    // "KEY" at 136 lines up with keyBox at 140, "Mode" at 176 with the WLAN mode buttons at 180.
    const Caption wlanCaptions[] = {
        { "Security", 56, false }, { "SSID", 96, false }, { "KEY", 136, true }, { "Mode", 176, false },
        { "IP Address", 216, false }, { "Subnet Mask", 256, false }, { "Gateway", 296, false },
    };
    // "WLAN Channel" at 176 lines up with channelBox at 180.
    const Caption apCaptions[] = {
        { "Security", 56, false }, { "SSID", 96, false }, { "KEY", 136, true }, { "WLAN Channel", 176, false },
    };

    // Compares values by type: texts for string parameters, steps otherwise. The type of a decides
    // for both.
    bool sameValue (const Cparam& a, const Cparam& b)
    {
        if (a.getType() == ParamType::String)
            return a.getString() == b.getString();
        return a.getStep() == b.getStep();
    }

    // Copies by the destination's type; a string is passed with its explicit length.
    void copyValue (const Cparam& from, Cparam& to)
    {
        if (to.getType() == ParamType::String)
        {
            const auto value = from.getString();
            to.setString (value.c_str(), (int) value.size());
        }
        else
        {
            to.setStep (from.getStep());
        }
    }

    /** The warning of a failed entry check: asynchronous, one "Ok", nothing follows it. */
    void warn (const char* sentence)
    {
        PromptQuestion q;
        q.icon = PromptQuestion::Icon::warning;
        q.title = sentence;
        q.message = " Please check!";
        q.buttons = { "Ok" };
        askUser (q, [] (int) {});
    }
}

//==============================================================================
LanSetup::LanSetup (int pageIndex)
    : juce::Component (pageIndex == lanPage ? "LAN" : pageIndex == wlanPage ? "WLAN" : "AP"),
      index (juce::jlimit (0, 2, pageIndex))
{
    // The trees are built first, because every pointer below is read from them.
    buildModel();
    auto& root = *getMixerRoot();
    setup = getLocalRoot()->setup;
    network = setup->network;
    mixer = root.prefs;
    copy = setup->prefs;

    // Each entry pairs a mixer parameter with its copy. handleChange stops at the first pair
    // holding the changed pointer.
    auto addPair = [this] (Cparam* m, Cparam* c) { part.emplace_back (m, c); };
    // Adds the 3 × 4 address octets (address, mask and gateway, four bytes each) as pairs. The
    // copy side is also kept in copyAddresses, which commitAddress and readAddressTexts edit by
    // row and byte.
    auto addAddressPairs = [&] (Cparam* const (&m)[3][4], Cparam* const (&c)[3][4])
    {
        for (int a = 0; a < numAddresses; ++a)
            for (int b = 0; b < Cprefs::addressBytes; ++b)
            {
                addPair (m[a][b], c[a][b]);
                copyAddresses[a][b] = c[a][b];
            }
    };

    // The LAN page has a mode and three addresses but no security, so security() reads OPEN and
    // apply never reaches entriesPass here.
    if (index == lanPage)
    {
        mixerGroup = mixer->lan;
        copyGroup = copy->lan;
        copyMode = copy->lanMode;
        addPair (mixer->lanMode, copy->lanMode);
        Cparam* const m[3][4] = { { mixer->lanAddr[0], mixer->lanAddr[1], mixer->lanAddr[2], mixer->lanAddr[3] },
                                  { mixer->lanMask[0], mixer->lanMask[1], mixer->lanMask[2], mixer->lanMask[3] },
                                  { mixer->lanGateway[0], mixer->lanGateway[1], mixer->lanGateway[2], mixer->lanGateway[3] } };
        Cparam* const c[3][4] = { { copy->lanAddr[0], copy->lanAddr[1], copy->lanAddr[2], copy->lanAddr[3] },
                                  { copy->lanMask[0], copy->lanMask[1], copy->lanMask[2], copy->lanMask[3] },
                                  { copy->lanGateway[0], copy->lanGateway[1], copy->lanGateway[2], copy->lanGateway[3] } };
        addAddressPairs (m, c);
        // Text parameters of the network node; the address boxes show them, and they are parsed
        // back into octets.
        for (int a = 0; a < numAddresses; ++a)
            addressTexts[a] = network->lanip[a];
    }
    else if (index == wlanPage)
    {
        // The WLAN page pairs SSID, key, security, mode and all address octets.
        mixerGroup = mixer->is;
        copyGroup = copy->is;
        copyMode = copy->isMode;
        copySecurity = copy->isSecurity;
        addPair (mixer->isSsid, copy->isSsid);
        addPair (mixer->isKey, copy->isKey);
        addPair (mixer->isSecurity, copy->isSecurity);
        addPair (mixer->isMode, copy->isMode);
        Cparam* const m[3][4] = { { mixer->isAddr[0], mixer->isAddr[1], mixer->isAddr[2], mixer->isAddr[3] },
                                  { mixer->isMask[0], mixer->isMask[1], mixer->isMask[2], mixer->isMask[3] },
                                  { mixer->isGateway[0], mixer->isGateway[1], mixer->isGateway[2], mixer->isGateway[3] } };
        Cparam* const c[3][4] = { { copy->isAddr[0], copy->isAddr[1], copy->isAddr[2], copy->isAddr[3] },
                                  { copy->isMask[0], copy->isMask[1], copy->isMask[2], copy->isMask[3] },
                                  { copy->isGateway[0], copy->isGateway[1], copy->isGateway[2], copy->isGateway[3] } };
        addAddressPairs (m, c);
        for (int a = 0; a < numAddresses; ++a)
            addressTexts[a] = network->isip[a];
    }
    else
    {
        // The access point pairs only SSID, key, security and channel. Mode, addresses and address
        // texts are not set here, and the code below tests them for nullptr before use.
        mixerGroup = mixer->ap;
        copyGroup = copy->ap;
        copySecurity = copy->apSecurity;
        addPair (mixer->apSsid, copy->apSsid);
        addPair (mixer->apKey, copy->apKey);
        addPair (mixer->apSecurity, copy->apSecurity);
        addPair (mixer->apChannel, copy->apChannel);
    }

    const juce::Font boxFont ("Arial", 16.0f, juce::Font::plain);

    // Every button and box is added hidden; resized() shows the ones this page uses.
    for (int i = 0; i < numModes; ++i)
    {
        auto& b = modeButtons[(size_t) i];
        b.setButtonText (modeTexts[i]);
        b.addListener (this);
        addChildComponent (b);
    }
    for (int i = 0; i < numSecurities; ++i)
    {
        auto& b = securityButtons[(size_t) i];
        b.setButtonText (securityTexts[i]);
        b.addListener (this);
        addChildComponent (b);
    }
    for (int a = 0; a < numAddresses; ++a)
    {
        auto& box = addressBoxes[(size_t) a];
        box.setFont (boxFont);
        addChildComponent (box);
        if (addressTexts[a] == nullptr)
            continue;   // AP: unbound
        box.setParam (addressTexts[a]);
        // A committed text goes straight into the copy's octets for that row.
        box.onCommit = [this, a] (const juce::String& typed) { commitAddress (a, typed); };
    }

    ssidBox.setFont (boxFont);
    keyBox.setFont (boxFont);
    addChildComponent (ssidBox);
    addChildComponent (keyBox);
    addChildComponent (showPassword);
    showPassword.addListener (this);
    // When hasOwnParts() holds, the boxes bind to the WLAN or AP SSID and key of the copy, each
    // limited by its parameter's getMaxStep().
    if (hasOwnParts())
    {
        ssidBox.setInputRestrictions (index == wlanPage ? copy->isSsid->getMaxStep() : copy->apSsid->getMaxStep());
        keyBox.setInputRestrictions (index == wlanPage ? copy->isKey->getMaxStep() : copy->apKey->getMaxStep());
        // The key starts masked; refreshPassword switches this with the show toggle.
        keyBox.setPasswordCharacter (passwordCharacter);
        ssidBox.setParam (index == wlanPage ? copy->isSsid : copy->apSsid);
        keyBox.setParam (index == wlanPage ? copy->isKey : copy->apKey);
    }

    cancelButton.setButtonText ("CANCEL");
    cancelButton.setColour (juce::TextButton::textColourOnId, juce::Colour (cancelTextOn));
    applyButton.setButtonText ("APPLY");
    applyButton.setColour (juce::TextButton::textColourOnId, juce::Colour (applyTextOn));
    for (auto* b : { &cancelButton, &applyButton })
    {
        b->addListener (this);
        addChildComponent (*b);
    }

    // Item ids equal the channel numbers, so the selected id is used directly as the apChannel
    // step.
    for (int ch = 1; ch <= numChannels; ++ch)
        channelBox.addItem ("Channel " + juce::String (ch), ch);
    channelBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff515050));
    channelBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff42f2e8));
    channelBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
    channelBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
    channelBox.addListener (this);
    addChildComponent (channelBox);

    setSize (pageWidth, pageHeight);
}

LanSetup::~LanSetup()
{
    channelBox.removeListener (this);
}

//==============================================================================
int LanSetup::modeCount() const noexcept
{
    // LAN offers STATIC, DHCP and DHCP Server, WLAN the first two, and the access point none.
    return index == lanPage ? 3 : index == wlanPage ? 2 : 0;
}

int LanSetup::securityCount() const noexcept
{
    // WLAN offers all four securities, the access point only OPEN and WEP, and LAN none.
    return index == wlanPage ? 4 : index == apPage ? 2 : 0;
}

int LanSetup::security() const
{
    // A page without a security parameter counts as OPEN, which hides the key row.
    return copySecurity != nullptr ? copySecurity->getStep() : openSecurity;
}

bool LanSetup::copyDiffers() const
{
    // Compares every mixer parameter with its copy; one difference is enough.
    for (const auto& [m, c] : part)
        if (! sameValue (*m, *c))
            return true;
    return false;
}

//==============================================================================
void LanSetup::handleChange (const ChangeRecord& record)
{
    // Only local records that carry a pointer matter. Address texts arrive with kind local and
    // preference parameters with kind prefs.
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    if (record.kind == NodeKind::local)
    {
        // When an address text changes, only its box needs redrawing.
        for (int a = 0; a < numAddresses; ++a)
            if (record.pointer == addressTexts[a])
                addressBoxes[(size_t) a].update();
        return;
    }

    if (record.kind != NodeKind::prefs)
        return;

    // A change on the mixer side of a pair is taken into the copy; a change on the copy side is
    // only shown.
    for (const auto& pair : part)
    {
        if (record.pointer == pair.first)
        {
            takeFromMixer (pair);
            break;
        }
        if (record.pointer == pair.second)
        {
            showCopied (pair.second);
            break;
        }
    }
    // Runs for every prefs record, so APPLY and CANCEL follow changes on both sides.
    refreshApplyCancel();
}

void LanSetup::takeFromMixer (const ParamPair& pair)
{
    const auto& [m, c] = pair;
    // The copy has it already (the echo of an APPLY, or the same edit made
    // elsewhere): taking the group again would only throw away pending edits.
    if (sameValue (*m, *c))
        return;

    // A string such as the SSID is taken on its own, so other pending edits stay in place.
    if (m->getType() == ParamType::String)
    {
        copyValue (*m, *c);
        showCopied (c);
        return;
    }

    // Any other value reloads the whole group from the mixer, which drops its pending edits, and
    // then formats the address texts again. resized() also refreshes visibility, toggles and
    // texts.
    copyGroup->copyValuesFrom (*mixerGroup);
    formatAddresses();
    resized();
}

void LanSetup::showCopied (const Cparam* copied)
{
    // Sends a changed copy value to whatever shows it: the SSID and key boxes directly, and mode,
    // security or channel through refreshShown, since security decides whether the key row shows.
    if (copied == ssidBox.getParam())
        ssidBox.update();
    else if (copied == keyBox.getParam())
        keyBox.update();
    else if (copied == copyMode || copied == copySecurity || (index == apPage && copied == copy->apChannel))
        refreshShown();
}

//==============================================================================
void LanSetup::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        cancel();
        return;
    }
    if (button == &applyButton)
    {
        apply();
        return;
    }

    // The press took the focus, but the focus loss is heard only later: what
    // was typed counts before the click changes the page.
    commitTypedTexts();

    // A mode click sets the copy only, and nothing reaches the mixer until APPLY. Pages without a
    // mode parameter ignore the click.
    for (int i = 0; i < modeCount(); ++i)
        if (button == &modeButtons[(size_t) i] && copyMode != nullptr)
        {
            copyMode->setStep (i);
            refreshToggles();
            return;
        }

    // Security changes the key row and its caption, so the whole view is refreshed, not just the
    // toggles.
    for (int i = 0; i < securityCount(); ++i)
        if (button == &securityButtons[(size_t) i] && copySecurity != nullptr)
        {
            copySecurity->setStep (i);
            refreshShown();
            return;
        }

    if (button == &showPassword)
        refreshPassword();
}

void LanSetup::commitTypedTexts()
{
    // Every address box is asked to commit; the SSID and key are committed only where the page
    // binds them.
    for (auto& box : addressBoxes)
        box.commitTyped();
    if (hasOwnParts())
    {
        ssidBox.commit();
        keyBox.commit();
    }
}

void LanSetup::comboBoxChanged (juce::ComboBox* box)
{
    // getSelectedId() gives 0 when nothing is selected, and the clamp turns that into channel 1.
    if (box == &channelBox && index == apPage)
        copy->apChannel->setStep (juce::jlimit (1, numChannels, channelBox.getSelectedId()));
}

void LanSetup::refreshPassword()
{
    // The toggle chooses between character 0 and passwordCharacter for the key box, and update()
    // redraws it with the new setting.
    keyBox.setPasswordCharacter (showPassword.getToggleState() ? (juce::juce_wchar) 0 : passwordCharacter);
    keyBox.update();
}

//==============================================================================
void LanSetup::cancel()
{
    // Drops every edit of this page's group by reloading it from the mixer, then formats and
    // redraws all texts.
    copyGroup->copyValuesFrom (*mixerGroup);
    formatAddresses();
    refreshTexts();
    resized();
}

void LanSetup::apply()
{
    // Typed texts count even when their focus loss has not been heard yet.
    commitTypedTexts();

    // write decides whether the mixer receives the copy. LAN writes in STATIC mode or on a mode
    // change, so DHCP kept as DHCP sends nothing. WLAN also writes on a change of security.
    bool write = false;
    if (index == lanPage)
    {
        write = copyMode->getStep() == staticMode || copyMode->getStep() != mixer->lanMode->getStep();
    }
    else
    {
        if (index == wlanPage)
            write = copySecurity->getStep() != mixer->isSecurity->getStep()
                    || copyMode->getStep() == staticMode || copyMode->getStep() != mixer->isMode->getStep();

        // An edit is applied under OPEN security too, once the SSID passes.
        if (security() > openSecurity || copyDiffers())
        {
            // A failed check shows a warning and returns, leaving prefschanged and both groups as
            // they were. For example, WEP with a 4-character key fails here, while 5 or 13
            // characters pass.
            if (! entriesPass())
                return;
            write = true;
        }
    }

    // Reached only when no check failed, and cleared whether or not anything is written.
    setup->prefschanged->setStep (0);
    if (! write)
        return;

    // The stored address texts are parsed into the copy's octets first, so the mixer gets the
    // addresses the boxes show.
    readAddressTexts();
    // The page's own group only: the rest of the copy dates from the last tab
    // change and would undo what changed on the mixer since.
    mixerGroup->copyValuesFrom (*copyGroup);
    requestUpdate();
}

bool LanSetup::entriesPass() const
{
    // Reads this page's SSID and key from the copy; only the WLAN and access-point pages get here.
    const auto ssid = (index == wlanPage ? copy->isSsid : copy->apSsid)->getString();
    const auto keyLength = (index == wlanPage ? copy->isKey : copy->apKey)->getString().size();
    const int sec = security();

    // Checks run in order and only the first failure warns: an empty SSID, then a WEP key not 5 or
    // 13 long, then an empty WPA or WPA2 key. OPEN needs only an SSID.
    if (ssid.empty())
        warn ("SSID should be at least one character");
    else if (sec == wepSecurity && keyLength != wepShortKey && keyLength != wepLongKey)
        warn ("KEY has to be 5 or 13 digits");
    else if (sec > wepSecurity && keyLength == 0)
        warn ("KEY should be at least one character");
    else
        return true;
    return false;
}

void LanSetup::requestUpdate()
{
    // The mixer needs the new preferences in place before it re-initialises
    // the interface; the pause runs on a timer, so the GUI goes on meanwhile.
    juce::Component::SafePointer<LanSetup> self (this);
    const int request = index + 1;   // 1 LAN, 2 IS, 3 AP
    juce::Timer::callAfterDelay (updnetDelayMs, [self, request]
    {
        // The page may be gone when the timer fires; the safe pointer then reads null and nothing
        // is sent.
        if (self == nullptr)
            return;
        auto* updnet = getMixerRoot()->action->updnet;
        // Exactly one message: a value the mixer never reported back as "-"
        // would not be sent again by setStep, so it is posted once more.
        if (updnet->getStep() == request)
            postChange (updnet);
        else
            updnet->setStep (request);
    });
}

//==============================================================================
void LanSetup::commitAddress (int box, const juce::String& typed)
{
    // Rows with no bound octets (the access point) have nothing to write.
    if (copyAddresses[box][0] == nullptr)
        return;

    // Seeded with the copy's current octets, which DottedAddress::read then works on with the
    // typed bytes. All four octets are written back afterwards.
    int octets[DottedAddress::numOctets];
    for (int b = 0; b < DottedAddress::numOctets; ++b)
        octets[b] = copyAddresses[box][b]->getStep();

    const auto bytes = TreeText::toBytes (typed);
    DottedAddress::read (bytes.data(), (int) bytes.size(), octets);
    for (int b = 0; b < DottedAddress::numOctets; ++b)
        copyAddresses[box][b]->setStep (octets[b]);

    // Formats the network texts again and redraws every box from them.
    formatAddresses();
}

void LanSetup::readAddressTexts()
{
    // Parses like commitAddress, but from each stored address text rather than from typed text.
    // apply runs it before the group goes to the mixer.
    for (int a = 0; a < numAddresses; ++a)
        if (addressTexts[a] != nullptr)
        {
            int octets[DottedAddress::numOctets];
            for (int b = 0; b < DottedAddress::numOctets; ++b)
                octets[b] = copyAddresses[a][b]->getStep();
            const auto text = addressTexts[a]->getString();
            DottedAddress::read (text.c_str(), (int) text.size(), octets);
            for (int b = 0; b < DottedAddress::numOctets; ++b)
                copyAddresses[a][b]->setStep (octets[b]);
        }
}

void LanSetup::formatAddresses()
{
    // Both LAN and WLAN texts are formatted, whichever page this is.
    network->formatLanAddresses();
    network->formatIsAddresses();
    for (int a = 0; a < numAddresses; ++a)
        addressBoxes[(size_t) a].update();
}

//==============================================================================
void LanSetup::refreshToggles()
{
    // -1 matches no button, so a page without the parameter shows none lit.
    const int mode = copyMode != nullptr ? copyMode->getStep() : -1;
    for (int i = 0; i < numModes; ++i)
        modeButtons[(size_t) i].setToggleState (i == mode, juce::dontSendNotification);

    const int sec = copySecurity != nullptr ? copySecurity->getStep() : -1;
    for (int i = 0; i < numSecurities; ++i)
        securityButtons[(size_t) i].setToggleState (i == sec, juce::dontSendNotification);
}

void LanSetup::refreshApplyCancel()
{
    // APPLY and CANCEL are visible, and lit, only while some pair differs.
    const bool differs = copyDiffers();
    for (auto* b : { &cancelButton, &applyButton })
    {
        b->setVisible (differs);
        b->setToggleState (differs, juce::dontSendNotification);
    }
}

void LanSetup::refreshTexts()
{
    for (auto& box : addressBoxes)
        box.update();
    ssidBox.update();
    keyBox.update();
}

//==============================================================================
void LanSetup::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (background));
    g.fillRect (getLocalBounds().reduced (5));
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold));
    g.drawText (titles[index], 50, 15, 300, 30, juce::Justification::centredLeft);

    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // The KEY caption follows the same rule as the key box in refreshShown.
    const bool keyRow = security() > openSecurity;
    auto draw = [&] (const auto& captions, int x)
    {
        for (const auto& c : captions)
            if (! c.keyRow || keyRow)
                g.drawText (c.text, x, c.y, 160, 30, juce::Justification::centredLeft);
    };
    // LAN captions start at x 70, the others at x 80.
    if (index == lanPage)
        draw (lanCaptions, 70);
    else if (index == wlanPage)
        draw (wlanCaptions, 80);
    else
        draw (apCaptions, 80);
}

void LanSetup::resized()
{
    // LAN puts its modes at the top and its addresses from y 100. WLAN puts security first, so its
    // modes move down to 180 and its addresses start at 220, each 40 apart.
    const int modeY = index == lanPage ? 60 : 180;
    const int firstAddressY = index == lanPage ? 100 : 220;
    const int securityY = 60;

    for (int i = 0; i < numModes; ++i)
    {
        auto& b = modeButtons[(size_t) i];
        // Buttons step by 70; the third mode, "DHCP Server", gets a wider button.
        b.setBounds (200 + 70 * i, modeY, i == 2 ? 120 : 60, buttonHeight);
        b.setVisible (i < modeCount());
    }
    for (int i = 0; i < numSecurities; ++i)
    {
        auto& b = securityButtons[(size_t) i];
        b.setBounds (200 + 70 * i, securityY, 60, buttonHeight);
        b.setVisible (i < securityCount());
    }
    for (int a = 0; a < numAddresses; ++a)
    {
        auto& box = addressBoxes[(size_t) a];
        box.setBounds (200, firstAddressY + 40 * a, 160, boxHeight);
        // The access-point page shows no address boxes.
        box.setVisible (index != apPage);
    }

    ssidBox.setBounds (200, 100, 200, boxHeight);
    keyBox.setBounds (200, 140, 200, boxHeight);
    showPassword.setBounds (420, 140, 160, boxHeight);
    // The channel box shares y 180 with the WLAN mode row; only the access-point page shows it.
    channelBox.setBounds (200, 180, 100, buttonHeight);
    cancelButton.setBounds (450, 20, 60, buttonHeight);
    applyButton.setBounds (520, 20, 60, buttonHeight);

    // Ends with a full refresh of visibility, toggles and texts, which is why takeFromMixer and
    // cancel call resized().
    refreshShown();
    refreshTexts();
}

void LanSetup::refreshShown()
{
    const bool keyRow = hasOwnParts() && security() > openSecurity;
    ssidBox.setVisible (hasOwnParts());
    keyBox.setVisible (keyRow);
    showPassword.setVisible (keyRow);
    channelBox.setVisible (index == apPage);
    if (index == apPage)
        channelBox.setSelectedId (copy->apChannel->getStep(), juce::dontSendNotification);

    refreshToggles();
    refreshApplyCancel();
    // The repaint makes the KEY caption follow the security.
    repaint();
}
