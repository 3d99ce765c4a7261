// Opening this thread's connection to the X server named by DISPLAY.
#include "ui/x11/X11Connection.h"

#include "ui/x11/X11DisplayConnection.h"
#include "ui/x11/X11Open.h"

namespace WindowSystem {

std::unique_ptr<DisplayConnection> OpenX11Connection() {
    ::Display* display = OpenServer(kServerAnswerLimit);
    if (!display) return nullptr;
    return std::make_unique<X11DisplayConnection>(display);
}

}  // namespace WindowSystem
