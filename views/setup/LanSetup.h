#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"
#include "views/setup/AddressBox.h"

#include <array>
#include <utility>
#include <vector>

class Cnode;
class Cparam;
class Cprefs;
class Csetnetwork;
class Csetupnode;

/** A network page of the Setup window: index 0 "LAN" (the wired interface),
    1 "WLAN" (the mixer joining a wireless network), 2 "AP" (the mixer's own
    access point).

    The page edits the page's group ("lan", "is" or "ap") of the preference
    copy "local/setup/-prefs", never the mixer's preferences directly. While
    that group of the copy differs from the mixer's, CANCEL and APPLY show.
    APPLY checks the SSID and key, writes the page's group (and only it) to
    "/-prefs", and 200 ms later, without holding up the GUI thread, asks the
    mixer once to re-initialise the interface ("/-action/updnet").

    A typed address goes straight into the copy's octets (the address texts
    are only a view of them). A change from the mixer of something the page
    shows is taken into the copy: the SSID and key alone, anything else by
    refreshing the page's whole group, so edits pending on the other pages
    are left alone.

    The Wi-Fi keys are shown with a password character unless "Show
    password" is ticked; the page never writes them anywhere but the copy
    and, on APPLY, the mixer's preferences.

    GUI thread only. Owns its controls; tree nodes live for the whole run. */
class LanSetup : public juce::Component,
                 public juce::Button::Listener,
                 public juce::ComboBox::Listener
{
public:
    enum Page { lanPage = 0, wlanPage = 1, apPage = 2 };

    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 336;
    static constexpr int numModes = 3;
    static constexpr int numSecurities = 4;
    static constexpr int numAddresses = 3;   // address, mask, gateway
    static constexpr int numChannels = 11;
    static constexpr juce::juce_wchar passwordCharacter = 0x25cf;
    /** The pause between the preferences and the request to use them. */
    static constexpr int updnetDelayMs = 200;

    /** Builds the process-wide trees if they do not exist yet. */
    explicit LanSetup (int pageIndex);
    ~LanSetup() override;

    int getIndex() const noexcept { return index; }

    /** This page's share of the dispatch ('N' records): preference groups
        (kind 29) and the address texts. */
    void handleChange (const ChangeRecord& record);

    /** True while the page's group of the copy differs from the mixer's. */
    bool copyDiffers() const;

    xButton& getModeButton (int i) noexcept { return modeButtons[(size_t) i]; }
    xButton& getSecurityButton (int i) noexcept { return securityButtons[(size_t) i]; }
    AddressBox& getAddressBox (int i) noexcept { return addressBoxes[(size_t) i]; }
    xTextbox& getSsidBox() noexcept { return ssidBox; }
    xTextbox& getKeyBox() noexcept { return keyBox; }
    tButton& getShowPassword() noexcept { return showPassword; }
    xButton& getCancelButton() noexcept { return cancelButton; }
    xButton& getApplyButton() noexcept { return applyButton; }
    juce::ComboBox& getChannelBox() noexcept { return channelBox; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

private:
    using ParamPair = std::pair<Cparam*, Cparam*>;   // mixer, copy

    void apply();
    void cancel();
    bool entriesPass() const;
    bool hasOwnParts() const noexcept { return index != lanPage; }
    int security() const;
    int modeCount() const noexcept;
    int securityCount() const noexcept;

    void takeFromMixer (const ParamPair& pair);
    void showCopied (const Cparam* copied);
    void commitTypedTexts();
    void commitAddress (int box, const juce::String& typed);
    void readAddressTexts();
    void formatAddresses();
    void requestUpdate();

    void refreshShown();
    void refreshToggles();
    void refreshApplyCancel();
    void refreshTexts();
    void refreshPassword();

    const int index;
    Cprefs* mixer = nullptr;                 // not owned: tree nodes live for the whole run
    Cprefs* copy = nullptr;
    Csetupnode* setup = nullptr;
    Csetnetwork* network = nullptr;
    Cnode* mixerGroup = nullptr;             // "lan", "is" or "ap" of each
    Cnode* copyGroup = nullptr;
    Cparam* copyMode = nullptr;              // nullptr on AP
    Cparam* copySecurity = nullptr;          // nullptr on LAN
    Cparam* copyAddresses[numAddresses][4] {};
    Cparam* addressTexts[numAddresses] {};
    std::vector<ParamPair> part;             // what the page shows, for the comparison

    std::array<xButton, numModes> modeButtons;
    std::array<AddressBox, numAddresses> addressBoxes;
    xTextbox ssidBox;
    xTextbox keyBox;
    tButton showPassword { "Show password" };
    std::array<xButton, numSecurities> securityButtons;
    xButton cancelButton;
    xButton applyButton;
    juce::ComboBox channelBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LanSetup)
};
