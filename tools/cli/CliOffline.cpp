#include "tools/cli/CliOffline.h"
#include "tools/cli/CliText.h"

#include "link/CmessageQueue.h"

#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/LinkStatus.h"
#include "model/Model.h"
#include "model/NodeText.h"

#include "files/SceneFiles.h"

#include <iostream>
#include <iterator>
#include <vector>

namespace
{
    /** Offline: no mixer, the model family chosen on the command line. */
    class OfflineLinkStatus : public LinkStatus
    {
    public:
        explicit OfflineLinkStatus (int modelFamily) noexcept : family (modelFamily) { setLinkStatus (this); }
        ~OfflineLinkStatus() override { setLinkStatus (nullptr); }

        bool isConnected() const override { return false; }
        int modelIndex() const override { return family; }

    private:
        const int family;
    };

    /** The process-wide mixer tree in the factory state of the chosen model,
        with a change queue that is read on this thread (its own thread never
        starts), so the offline coupling a mixer would perform runs whenever
        drain() is called. */
    class OfflineTree
    {
    public:
        explicit OfflineTree (const CliOptions& options)
            : root ((buildModel(), *getMixerRoot())),
              linkStatus (modelFamilyOfText (options.model)),
              queue (root)
        {
            loadFactoryDefaults (root, linkStatus.modelIndex());
            drain();
        }

        /** Runs the queue until nothing is left, so every change has been
            coupled. A text job is held by the reader between its lines and
            applies its next line on a turn that finds the ring empty. The
            queue is done when a turn with an empty ring leaves it empty:
            nothing was held, or the held line was the job's last and changed
            nothing more. A turn that finds nothing to do idles until a post;
            the notify cuts that short. */
        void drain()
        {
            do
            {
                while (queue.getNumUnread() > 0)
                    queue.runTurn();

                queue.notify();
                queue.runTurn();
            }
            while (queue.getNumUnread() > 0);
        }

        Croot& root;

    private:
        const OfflineLinkStatus linkStatus;
        CmessageQueue queue;
    };

    int saveFactoryScene (const CliOptions& options, std::ostream& err)
    {
        buildModel();
        loadFactoryDefaults (*getMixerRoot(), modelFamilyOfText (options.model));

        const auto& path = options.arguments[1];
        if (! saveNodeFile (fileOfArgument (path), getMixerRoot(), 0))
        {
            err << "vorna-cli: cannot write " << path << "\n";
            return 1;
        }
        return 0;
    }

    int loadIntoFactoryTree (const CliOptions& options, std::ostream& out, std::ostream& err)
    {
        const auto& path = options.arguments[1];
        const auto file = fileOfArgument (path);
        juce::MemoryBlock contents;
        if (! readTextFile (file, contents))
        {
            err << "vorna-cli: cannot read " << path << "\n";
            return 1;
        }

        // Each line the load skips is reported; the rest still loads.
        const std::string_view text (static_cast<const char*> (contents.getData()), contents.getSize());
        const auto bad = findBadLines (text, modelFamilyOfText (options.model), true);
        for (const auto& line : bad)
            err << "vorna-cli: " << describeBadLine (path, line) << "\n";

        OfflineTree tree (options);
        if (! loadSceneFile (file, tree.root))
        {
            err << "vorna-cli: cannot read " << path << "\n";
            return 1;
        }

        tree.drain();
        out << writtenText (tree.root);
        return out.good() && bad.empty() ? 0 : 1;
    }
}

int runFactory (const CliOptions& options, std::ostream& out, std::ostream&)
{
    buildModel();
    loadFactoryDefaults (*getMixerRoot(), modelFamilyOfText (options.model));
    out << writtenText (*getMixerRoot());
    return out.good() ? 0 : 1;
}

int runNodes (std::ostream& out)
{
    buildModel();
    for (const auto* node : getMixerRoot()->getSyncNodes())
        out << node->getPath() << '\n';
    return out.good() ? 0 : 1;
}

int runText (const CliOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    // The records of each line reach the offline coupling before the next line.
    OfflineTree tree (options);
    Croot& root = tree.root;

    const std::string text ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    std::vector<const Cnode*> addressed;
    Cnode* context = &root;
    bool allApplied = true;

    // A line that cannot be applied is reported and left out; the rest go on.
    forEachLine (text, [&] (int number, std::string_view line)
    {
        Cnode* node = addressedNode (line, root, context);
        if (! applyTextLine (line.data(), static_cast<int> (line.size()), &root, context, TextOrigin::local))
        {
            err << "vorna-cli: " << describeBadLine ("stdin", { number, std::string (line) }) << "\n";
            allApplied = false;
            return true;
        }

        tree.drain();
        if (node != nullptr)
            addressed.push_back (node);
        return true;
    });

    for (const auto* node : addressed)
        out << writtenText (*node);
    return out.good() && allApplied ? 0 : 1;
}

int runScene (const CliOptions& options, std::ostream& out, std::ostream& err)
{
    return options.arguments[0] == "save" ? saveFactoryScene (options, err)
                                          : loadIntoFactoryTree (options, out, err);
}
