// Which display the process shows its windows on, chosen once: the memory
// display when BWVOQ_DISPLAY=memory or a test asked for it, else X11 when
// DISPLAY names a server that answers, else none.
#pragma once

#include "ui/Display.h"

namespace WindowSystem {

struct ThreadQueue;

enum class DisplayKind { Undecided, Memory, X11, None };

DisplayKind ChosenDisplay();
// Chooses the memory display for the whole process (as BWVOQ_DISPLAY=memory
// does). False when another display was chosen already.
bool UseMemoryDisplay();
// False on the memory display that BWVOQ_DISPLAY chose: nothing in the process
// plays it, so a window there that waits for an answer would wait for ever.
// (A program that chooses it itself, a test or a dialog script, plays it.)
bool SomeoneCanAnswer();
// The calling thread's connection, opened on first use; null without a display.
DisplayConnection* ConnectionOf(ThreadQueue& queue);

}  // namespace WindowSystem
