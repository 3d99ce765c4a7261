// A display's events become messages of the thread that owns the window.
#pragma once

#include "ui/Display.h"

namespace WindowSystem {

struct ThreadQueue;

// Turns a display event into this thread's messages.
void HandleDisplayEvent(ThreadQueue& queue, const DisplayEvent& event);

}  // namespace WindowSystem
