/*
 * Chooses once per process which display backend every thread uses, guarded by a single lock, and
 * gives each thread its own connection of that kind. The first thread to need a connection
 * decides. An environment value can pick the memory display; otherwise an X11 connection is tried,
 * and that thread keeps it. A failed attempt records that there is no display. UseMemoryDisplay
 * can settle the choice earlier, and SomeoneCanAnswer tells a memory display chosen by the
 * environment apart from one chosen in code.
 */
#include "ui/DisplayChoice.h"

#include <cstring>
#include <mutex>

#include "platform/Paths.h"
#include "ui/MemoryConnection.h"
#include "ui/ThreadQueues.h"
#include "ui/x11/X11Connection.h"

namespace WindowSystem {
namespace {

std::mutex g_choiceLock;
DisplayKind g_choice = DisplayKind::Undecided;
bool g_memoryFromEnvironment = false;

// Decides on the first thread that needs a display; an X11 connection opened to
// find out is kept by that thread.
std::unique_ptr<DisplayConnection> Decide() {
    const char* wanted = Platform::GetEnvironmentValue("BWVOQ_DISPLAY");
    if (wanted && std::strcmp(wanted, "memory") == 0) {
        g_choice = DisplayKind::Memory;
        g_memoryFromEnvironment = true;
        return nullptr;
    }
    std::unique_ptr<DisplayConnection> connection = OpenX11Connection();
    g_choice = connection ? DisplayKind::X11 : DisplayKind::None;
    return connection;
}

}  // namespace

bool UseMemoryDisplay() {
    std::lock_guard<std::mutex> guard(g_choiceLock);
    // Only an undecided choice changes, so a call made after X11 or no display was chosen returns
    // false.
    if (g_choice == DisplayKind::Undecided) g_choice = DisplayKind::Memory;
    return g_choice == DisplayKind::Memory;
}

DisplayKind ChosenDisplay() {
    std::lock_guard<std::mutex> guard(g_choiceLock);
    return g_choice;
}

bool SomeoneCanAnswer() {
    std::lock_guard<std::mutex> guard(g_choiceLock);
    return !(g_choice == DisplayKind::Memory && g_memoryFromEnvironment);
}

DisplayConnection* ConnectionOf(ThreadQueue& queue) {
    // connectionTried makes each thread try only once. A thread whose attempt failed keeps getting
    // null without trying again.
    if (queue.connectionTried) return queue.connection.get();
    queue.connectionTried = true;
    DisplayKind kind;
    {
        std::lock_guard<std::mutex> guard(g_choiceLock);
        if (g_choice == DisplayKind::Undecided) queue.connection = Decide();
        kind = g_choice;
    }
    if (queue.connection) return queue.connection.get();
    if (kind == DisplayKind::Memory) queue.connection = std::make_unique<MemoryConnection>();
    if (kind == DisplayKind::X11) queue.connection = OpenX11Connection();
    return queue.connection.get();
}

}  // namespace WindowSystem
