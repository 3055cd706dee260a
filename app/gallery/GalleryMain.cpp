// The control gallery: one of each parameter-bound control on a window, bound
// to the editor's own trees, with change records fed back to the controls the
// way the change queue does. With "--snapshot FILE.png" it writes a picture of
// the gallery and quits.

#include "app/gallery/ControlGallery.h"

#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    /** Hands every record to the gallery on the GUI thread, as the queue would. */
    class GallerySink : public ChangeSink
    {
    public:
        explicit GallerySink (ControlGallery& g) : gallery (g) {}

        void postRecord (const ChangeRecord& record, bool) override
        {
            juce::Component::SafePointer<ControlGallery> target (&gallery);
            juce::MessageManager::callAsync ([target, record]
            {
                if (target != nullptr)
                    target->handleChange (record);
            });
        }

    private:
        ControlGallery& gallery;
    };

    class GalleryWindow : public juce::DocumentWindow
    {
    public:
        explicit GalleryWindow (ControlGallery* content)
            : juce::DocumentWindow ("Vorna Edit controls", juce::Colour (0xff111111), closeButton)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (content, true);
            centreWithSize (getWidth(), getHeight());
            setVisible (true);
        }

        void closeButtonPressed() override
        {
            juce::JUCEApplication::getInstance()->systemRequestedQuit();
        }
    };

    class GalleryApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return "Vorna Edit controls"; }
        const juce::String getApplicationVersion() override { return "0.1"; }

        void initialise (const juce::String& commandLine) override
        {
            buildModel();
            auto* gallery = new ControlGallery (*getMixerRoot(), *getLocalRoot());
            sink = std::make_unique<GallerySink> (*gallery);
            setChangeSink (sink.get());
            window = std::make_unique<GalleryWindow> (gallery);

            const auto args = juce::StringArray::fromTokens (commandLine, true);
            const int snapshotArg = args.indexOf ("--snapshot");
            if (snapshotArg >= 0 && snapshotArg + 1 < args.size())
            {
                const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[snapshotArg + 1].unquoted());
                juce::PNGImageFormat png;
                file.deleteFile();
                juce::FileOutputStream out (file);
                if (out.openedOk())
                    png.writeImageToStream (gallery->createComponentSnapshot (gallery->getLocalBounds()), out);
                quit();
            }
        }

        void shutdown() override
        {
            setChangeSink (nullptr);
            window.reset();
            sink.reset();
        }

    private:
        std::unique_ptr<GallerySink> sink;
        std::unique_ptr<GalleryWindow> window;
    };
}

START_JUCE_APPLICATION (GalleryApplication)
