// The firmware update as a user starts it: a click on the Connection page's
// "Update FW", the update file answered in the main component's file chooser,
// the "Firmware Update" window with its progress and status line, and the
// page searching again afterwards. Against the simulated mixer on loopback,
// which writes the image it accepted. Pictures of the window mid-transfer and
// with the failure text are saved beside the test program.

#include "tests/shell/ShellConnectSupport.h"

#include "files/FileDialogs.h"
#include "link/Discovery.h"
#include "link/FirmwareTransfer.h"

using namespace shelltest;

namespace
{
    struct ProbeTargets
    {
        explicit ProbeTargets (const char* list) { ::setenv (Discovery::probeVariable, list, 1); }
        ~ProbeTargets() { ::unsetenv (Discovery::probeVariable); }
    };

    juce::Button* findButton (juce::Component& parent, const juce::String& text)
    {
        for (auto* c : parent.getChildren())
        {
            if (auto* b = dynamic_cast<juce::Button*> (c); b != nullptr && b->getButtonText() == text)
                return b;
            if (auto* inner = findButton (*c, text))
                return inner;
        }
        return nullptr;
    }

    /** A left click on c as the windowing system delivers it to c's window. */
    void click (juce::Component& c)
    {
        auto& peer = *c.getPeer();
        const auto at = peer.getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        static auto time = juce::Time::currentTimeMillis();
        time += 500;   // never read as a double click
        for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        {
            juce::ModifierKeys::currentModifiers = mods;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                   time += 20);
            // Nothing runs between press and release: the desktop's mouse timer
            // would otherwise move the mouse to the real pointer's place.
            if (! mods.isAnyMouseButtonDown())
                pumpFor (5);
        }
    }

    struct UpdateFile
    {
        explicit UpdateFile (int size) : folder (juce::File::createTempFile ("vorna-fw-gui"))
        {
            folder.createDirectory();
            juce::MemoryBlock bytes ((size_t) size);
            for (int i = 0; i < size; ++i)
                bytes[(size_t) i] = (char) (i * 31 + 7);
            file.replaceWithData (bytes.getData(), bytes.getSize());
        }
        ~UpdateFile() { folder.deleteRecursively(); }

        juce::File folder;
        juce::File file = folder.getChildFile ("mixer.update");
        juce::File image = folder.getChildFile ("image.bin");
    };

    /** The editor on its Connection page with the simulated mixer listed and
        selected by a click on its row; the file chooser answers with file. */
    struct UpdateRig
    {
        UpdateRig (std::vector<std::string> simOptions, const UpdateFile& update)
            : sim ((simOptions.insert (simOptions.end(), { "--fw-image", update.image.getFullPathName().toStdString(),
                                                            "--program-ms", "20", "--reboot-ms", "300", "--latency", "15" }),
                    simOptions))
        {
            chosenFile = update.file;
        }

        bool start()
        {
            if (! sim.ready || ! startOnConnectPage (editor))
                return false;
            editor.content().setFileChooser ([this] (const FileDialogInfo& d, const juce::File&, std::function<void (const juce::File&)> chosen)
            {
                titles.add (d.title);
                juce::MessageManager::callAsync ([chosen, f = chosenFile] { chosen (f); });
            });
            auto settings = FirmwareTransfer::Settings();
            settings.rebootPauseMs = 200;
            page().setFirmwareSettings (settings);
            return selectListedMixer();
        }

        bool selectListedMixer()
        {
            // A mixer an earlier test connected to is remembered in the process's
            // tree: the question offering it again holds the window modal, and
            // its answer rescans, which clears a selection made meanwhile. So
            // the click is made again until the selection holds.
            for (int attempt = 0; attempt < 4; ++attempt)
            {
                if (! pumpUntil ([&] { return page().getDevices().size() > 0; }, 10000))
                    return false;
                if (GuiPrompter::findQuestion ("Connect to DK18") != nullptr)
                    GuiPrompter::pressButton ("Connect to DK18", "Cancel");
                pumpFor (100);

                auto& table = page().getTable();
                auto& peer = *table.getPeer();
                const auto at = peer.getComponent().getLocalPoint (&table, table.getRowPosition (0, true).getCentre()).toFloat();
                auto time = juce::Time::currentTimeMillis();
                for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
                {
                    juce::ModifierKeys::currentModifiers = mods;
                    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                           time += 20);
                }
                if (pumpUntil ([&] { return updateButton() != nullptr && updateButton()->isEnabled(); }, 1500))
                {
                    pumpFor (300);   // a late rescan would show now
                    if (page().getSelectedRow() >= 0 && updateButton()->isEnabled())
                        return true;
                }
            }
            return false;
        }

        ConnectPage& page() { return editor.content().getConnectPage(); }
        FirmwareProgressWindow& window() { return page().getFirmwareWindow(); }
        juce::Button* updateButton() { return findButton (page(), "Update FW"); }

        bool searchingAgainAndListed()
        {
            return pumpUntil ([&] { return ! window().isTransferring(); }, 10000)
                && pumpUntil ([&] { return page().getSelectedRow() < 0; }, 5000)   // the rescan clears the selection
                && pumpUntil ([&] { return page().getDevices().size() > 0; }, 10000);
        }

        SimulatedMixer sim;
        PrivateDataFolder data;
        ProbeTargets probes { "127.0.0.1" };
        Editor editor;
        juce::File chosenFile;
        juce::StringArray titles;
    };
}

TEST (FirmwareUpdateWindow, UpdateFwSendsTheChosenFileAndTheListIsRebuilt)
{
    UpdateFile update (20 * 1024 + 100);
    UpdateRig rig ({}, update);
    ASSERT_TRUE (rig.start());

    click (*rig.updateButton());
    auto& modals = *juce::ModalComponentManager::getInstance();
    ASSERT_TRUE (pumpUntil ([&] { return rig.window().isTransferring(); }))
        << "chooser titles: " << rig.titles.joinIntoString (", ") << "; modal: " << modals.getNumModalComponents()
        << (modals.getNumModalComponents() > 0 ? " " + modals.getModalComponent (0)->getName() : juce::String());
    EXPECT_EQ (rig.titles, juce::StringArray ({ "Please select update file..." }));

    auto* alert = rig.window().getAlertWindow();
    ASSERT_NE (alert, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return rig.window().getShownProgress() > 0.2 && alert->isShowing(); }));
    EXPECT_EQ (alert->getName(), "Firmware Update");
    EXPECT_EQ (rig.window().getStatus(), FirmwareTransfer::transferringText);
    pumpFor (150);   // the window's own refresh shows the status line
    EXPECT_TRUE (writePng (*alert, "firmware-update-transferring.png"));

    ASSERT_TRUE (rig.searchingAgainAndListed());
    EXPECT_FALSE (alert->isVisible());

    juce::MemoryBlock sent, written;
    update.file.loadFileAsData (sent);
    update.image.loadFileAsData (written);
    ASSERT_EQ (written.getSize(), (size_t) 21 * 1024);
    EXPECT_EQ (std::memcmp (written.getData(), sent.getData(), sent.getSize()), 0);
}

TEST (FirmwareUpdateWindow, RefusedProgrammingShowsTheFailureUntilCancel)
{
    UpdateFile update (12 * 1024);
    UpdateRig rig ({ "--fw-refuse", "program" }, update);
    ASSERT_TRUE (rig.start());

    click (*rig.updateButton());
    ASSERT_TRUE (pumpUntil ([&] { return rig.window().getStatus() == FirmwareTransfer::failedText; }, 10000));
    auto* alert = rig.window().getAlertWindow();
    ASSERT_NE (alert, nullptr);
    pumpFor (150);
    EXPECT_TRUE (writePng (*alert, "firmware-update-failed.png"));

    // The failure text stays for seconds; Cancel ends the wait at once.
    auto* cancel = findButton (*alert, "Cancel");
    ASSERT_NE (cancel, nullptr);
    const auto clicked = juce::Time::getMillisecondCounter();
    click (*cancel);
    ASSERT_TRUE (pumpUntil ([&] { return ! rig.window().isTransferring(); }, 3000));
    EXPECT_LT (juce::Time::getMillisecondCounter() - clicked, 1500u);

    ASSERT_TRUE (rig.searchingAgainAndListed());
    EXPECT_FALSE (update.image.existsAsFile());
}
