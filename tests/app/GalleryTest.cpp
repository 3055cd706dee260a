/*
 * Exercises the control gallery, which binds its controls to parameters of the shared mixer and
 * local trees. The tests check three things: a received value followed by update and handleChange
 * posts no new record; change records for a fader, a gate mode and a pan reach the matching
 * controls; and the whole gallery is saved and read back as a PNG of the gallery's fixed size.
 * RecordingSink installs itself as the change sink for its lifetime, so it sees every record
 * posted while it exists.
 */
#include "tests/app/GuiTestSupport.h"

#include "app/gallery/ControlGallery.h"

#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Model.h"

using namespace apptest;

namespace
{
    /** A different value for a parameter, as if the mixer had sent it. */
    void receiveAnotherValue (Cparam& p)
    {
        if (p.getType() == ParamType::String)
        {
            // A string parameter gets a fixed 8-character text instead of a step.
            p.receiveString ("Received", 8);
            return;
        }

        const int lowest = juce::jmin (p.getMinStep(), p.getMaxStep());
        const int count = p.numPositions();
        // The step moves one up and wraps within the count: with a minimum of 0 and 101 positions,
        // step 100 becomes (100 + 1) % 101 = 0. jmax keeps a count of 0 from causing a modulo by
        // zero.
        p.receiveStep (lowest + (p.getStep() - lowest + 1) % juce::jmax (1, count));
    }
}

TEST (ControlGalleryTest, UpdateAfterAReceivedChangeSendsNothing)
{
    ControlGallery gallery (*getMixerRoot(), *getLocalRoot());
    // The loop below only proves something if bindings exist, so at least 20 are required.
    ASSERT_GE (gallery.getBindings().size(), 20u);

    RecordingSink sink;
    for (const auto& binding : gallery.getBindings())
    {
        SCOPED_TRACE (binding.param->getPath());
        receiveAnotherValue (*binding.param);
        // A received value must post at least one 'I' record. The sink is then cleared so that
        // only records posted by update and handleChange are counted.
        ASSERT_GT (sink.count ('I'), 0);
        sink.clear();

        binding.update();
        gallery.handleChange (ChangeRecord::make ('N', binding.param->getParent()->getKind(), 0, binding.param));
        EXPECT_EQ (sink.count ('N'), 0);
        // Neither an 'N' record nor any other kind may appear.
        EXPECT_TRUE (sink.records.empty());
    }
}

TEST (ControlGalleryTest, RecordsReachTheBoundControls)
{
    auto& root = *getMixerRoot();
    ControlGallery gallery (root, *getLocalRoot());

    Cparam* fader = root.strips[0]->mix->fader;
    fader->receiveStep (777);
    gallery.handleChange (ChangeRecord::make ('N', NodeKind::mix, 0, fader));
    // The fader control's value is the raw step 777.
    EXPECT_EQ (gallery.channelFader.getValue(), 777.0);

    Cparam* mode = root.strips[0]->gate->mode;
    mode->receiveStep (3);
    gallery.handleChange (ChangeRecord::make ('N', NodeKind::gate, 0, mode));
    EXPECT_TRUE (gallery.gateModes.getButton (3)->getToggleState());

    Cparam* pan = root.strips[1]->mix->pan;
    pan->receiveStep (100);
    gallery.handleChange (ChangeRecord::make ('N', NodeKind::mix, 1, pan));
    // Pan step 100, the last of its positions, maps to frame 40 of a 41-frame knob.
    EXPECT_EQ (gallery.panKnob.getFrame(), 40);   // the last of 41 frames
}

TEST (ControlGalleryTest, SnapshotIsSavedAsPng)
{
    auto& root = *getMixerRoot();
    root.strips[0]->config->name->receiveString ("Kick In", 7);
    root.strips[0]->mix->on->receiveStep (1);
    root.strips[0]->gate->attack->receiveStep (12);
    ControlGallery gallery (root, *getLocalRoot());

    const auto picture = gallery.createComponentSnapshot (gallery.getLocalBounds());
    ASSERT_EQ (picture.getWidth(), ControlGallery::galleryWidth);
    ASSERT_EQ (picture.getHeight(), ControlGallery::galleryHeight);

    // The environment variable chooses the folder; without it the file goes to the working
    // directory.
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VORNA_SNAPSHOT_DIR", juce::File::getCurrentWorkingDirectory().getFullPathName());
    const auto file = juce::File (folder).getChildFile ("control-gallery.png");
    // JUCE's FileOutputStream appends to an existing file, so the old picture is deleted first.
    file.deleteFile();
    {
        // The inner scope closes the stream, so the file is flushed before it is read back.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (picture, out));
    }

    const auto reread = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reread.isValid());
    EXPECT_EQ (reread.getBounds(), picture.getBounds());
    std::cout << "gallery snapshot: " << file.getFullPathName() << std::endl;
}
