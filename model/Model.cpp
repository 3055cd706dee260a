#include "model/Model.h"
#include "model/Clocal.h"
#include "model/Croot.h"

#include <atomic>

namespace
{
    // Never deleted: nodes are referenced by raw pointer everywhere until exit.
    std::atomic<Croot*> mixerRoot { nullptr };
    std::atomic<Clocal*> localRoot { nullptr };
}

void buildModel()
{
    if (mixerRoot.load() != nullptr)
        return;

    // Both constructors compose their paths, so the trees are complete here.
    auto* mixer = new Croot();
    auto* local = new Clocal();

    mixerRoot.store (mixer);
    localRoot.store (local);

    startLocalSetup (*mixer->prefs, *local);
}

Croot* getMixerRoot() noexcept { return mixerRoot.load(); }
Clocal* getLocalRoot() noexcept { return localRoot.load(); }
