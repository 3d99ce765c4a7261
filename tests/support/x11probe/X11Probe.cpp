/*
 * Reads and changes what an X server shows, for tests, over a display connection of its own, using
 * the window system's property helpers. The private Connection holds the display, its root window
 * and the atom table. Every public method except Connected uses connection_ without checking it,
 * so Connected must be true before any other call. Lists and hints come from properties on the
 * root or on a window, and rectangles from window attributes plus _NET_FRAME_EXTENTS. The writing
 * calls flush or sync the request queue before they return.
 */
#include "support/x11probe/X11Probe.h"

#include "ui/x11/X11Atoms.h"
#include "ui/x11/X11Open.h"
#include "ui/x11/X11Properties.h"

namespace TestSupport {

using namespace WindowSystem;  // the probe reads the server with the window system's own X11 helpers

// Owns the display for the probe's whole life; the root window and the atom table are taken from
// it once, at connect time, and every query reuses them.
struct X11Probe::Connection {
    explicit Connection(::Display* opened) : display(opened), root(DefaultRootWindow(opened)), atoms(opened) {}
    // XCloseDisplay ends this client, and under the default close-down mode the server then
    // destroys every window the client created.
    ~Connection() { XCloseDisplay(display); }  // the panel goes with the connection

    ::Display* display;
    Window root;
    X11Atoms atoms;

    // only_if_exists is False, so a name no client has interned yet is created on the server
    // rather than reported as missing.
    Atom Intern(const char* name) { return XInternAtom(display, name, False); }

    std::vector<unsigned long> Longs(Window window, AtomId property, Atom type) {
        return ReadLongs(display, window, atoms[property], type);
    }
    // Reads an ATOM-typed list and turns each atom into its name. The string XGetAtomName returns
    // is copied and then released with XFree. Atoms it cannot name are left out, so the result can
    // be shorter than the property.
    std::vector<std::string> AtomNames(Window window, AtomId property) {
        std::vector<std::string> names;
        for (unsigned long atom : Longs(window, property, XA_ATOM)) {
            if (char* name = XGetAtomName(display, atom)) {
                names.emplace_back(name);
                XFree(name);
            }
        }
        return names;
    }
};

X11Probe::X11Probe() {
    // When OpenServer yields no display, connection_ stays empty and Connected reports false;
    // nothing is thrown.
    if (::Display* display = OpenServer(kServerAnswerLimit)) connection_ = std::make_unique<Connection>(display);
}

X11Probe::~X11Probe() = default;

bool X11Probe::Connected() const { return connection_ != nullptr; }

uint64_t X11Probe::FindManaged(const std::string& title) {
    // Goes through _NET_CLIENT_LIST in its stored order and returns the first window whose
    // _NET_WM_NAME equals title exactly. X never uses 0 as a window id, so 0 can mark that nothing
    // matched.
    for (unsigned long window : connection_->Longs(connection_->root, AtomId::NetClientList, XA_WINDOW)) {
        if (Title(window) == title) return window;
    }
    return 0;
}

std::vector<uint64_t> X11Probe::Stacking() {
    const auto windows = connection_->Longs(connection_->root, AtomId::NetClientListStacking, XA_WINDOW);
    // Copies each unsigned long into a uint64_t and keeps the property's order.
    return std::vector<uint64_t>(windows.begin(), windows.end());
}

std::vector<uint64_t> X11Probe::PopUps() {
    ::Display* display = connection_->display;
    Window rootOfTree = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<uint64_t> popUps;
    // XQueryTree lists only the root's direct children. A failed query returns the empty list.
    if (!XQueryTree(display, connection_->root, &rootOfTree, &parent, &children, &count)) return popUps;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        XClassHint windowClass{};
        // The tests run left to right and stop at the first failure. XGetClassHint is therefore
        // called only on viewable override-redirect windows, and the class strings are freed only
        // when it filled them.
        if (!XGetWindowAttributes(display, children[i], &attributes) || !attributes.override_redirect ||
            attributes.map_state != IsViewable || !XGetClassHint(display, children[i], &windowClass)) {
            continue;
        }
        if (std::string(windowClass.res_class) == kWindowClassName) popUps.push_back(children[i]);
        XFree(windowClass.res_name);
        XFree(windowClass.res_class);
    }
    // children can be null when the root has no children.
    if (children) XFree(children);
    return popUps;
}

std::string X11Probe::Title(uint64_t window) {
    return ReadText(connection_->display, window, connection_->atoms[AtomId::NetWmName],
                    connection_->atoms[AtomId::Utf8String]);
}

std::string X11Probe::LegacyTitle(uint64_t window) {
    return ReadText(connection_->display, window, XA_WM_NAME, connection_->atoms[AtomId::Utf8String]);
}

std::vector<std::string> X11Probe::WindowTypes(uint64_t window) {
    return connection_->AtomNames(window, AtomId::NetWmWindowType);
}

std::vector<std::string> X11Probe::States(uint64_t window) { return connection_->AtomNames(window, AtomId::NetWmState); }

uint64_t X11Probe::TransientFor(uint64_t window) {
    Window owner = 0;
    // The owner from WM_TRANSIENT_FOR, or 0 when the window has no such hint.
    return XGetTransientForHint(connection_->display, window, &owner) ? owner : 0;
}

SizeLimits X11Probe::Limits(uint64_t window) {
    XSizeHints hints{};
    long supplied = 0;
    SizeLimits limits;
    // A window without WM_NORMAL_HINTS keeps both flags false.
    if (!XGetWMNormalHints(connection_->display, window, &hints, &supplied)) return limits;
    limits.hasMinimum = (hints.flags & PMinSize) != 0;
    limits.hasMaximum = (hints.flags & PMaxSize) != 0;
    // Both sizes are copied even when their flag is clear, so read them only where hasMinimum or
    // hasMaximum is set.
    limits.minimum = SIZE{hints.min_width, hints.min_height};
    limits.maximum = SIZE{hints.max_width, hints.max_height};
    return limits;
}

std::vector<unsigned long> X11Probe::Icon(uint64_t window) {
    return connection_->Longs(window, AtomId::NetWmIcon, XA_CARDINAL);
}

std::vector<unsigned long> X11Probe::MotifHints(uint64_t window) {
    const Atom hints = connection_->atoms[AtomId::MotifWmHints];
    // The type requested is the property's own atom, which is the type _MOTIF_WM_HINTS is stored
    // with.
    return ReadLongs(connection_->display, window, hints, hints);
}

RECT X11Probe::Client(uint64_t window) {
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(connection_->display, window, &attributes) ||
        !XTranslateCoordinates(connection_->display, window, connection_->root, 0, 0, &x, &y, &child)) {
        return RECT{};
    }
    return RECT{x, y, x + attributes.width, y + attributes.height};
}

RECT X11Probe::Frame(uint64_t window) {
    const RECT client = Client(window);
    const auto extents = connection_->Longs(window, AtomId::NetFrameExtents, XA_CARDINAL);
    // Without exactly four extents the frame is the client rectangle itself.
    if (extents.size() != 4) return client;
    // The extents are stored as left, right, top, bottom. A client {100, 50, 400, 250} with
    // extents {2, 2, 20, 2} gives a frame of {98, 30, 402, 252}.
    return RECT{client.left - static_cast<LONG>(extents[0]), client.top - static_cast<LONG>(extents[2]),
                client.right + static_cast<LONG>(extents[1]), client.bottom + static_cast<LONG>(extents[3])};
}

RECT X11Probe::WorkArea() {
    const auto area = connection_->Longs(connection_->root, AtomId::NetWorkArea, XA_CARDINAL);
    // Only the first desktop's x, y, width and height are used. {0, 0, 1920, 1040} gives {0, 0,
    // 1920, 1040}, and fewer than four values give an all-zero RECT.
    if (area.size() < 4) return RECT{};
    const auto x = static_cast<LONG>(area[0]);
    const auto y = static_cast<LONG>(area[1]);
    return RECT{x, y, x + static_cast<LONG>(area[2]), y + static_cast<LONG>(area[3])};
}

bool X11Probe::ReservePanel(int height) {
    ::Display* display = connection_->display;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    // The panel spans the full screen width with its bottom edge on the screen's bottom. On a
    // 1080-high screen with height 40, it starts at y 1040.
    const Window panel = XCreateSimpleWindow(display, connection_->root, 0, DisplayHeight(display, screen) - height,
                                             static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, 0);
    if (!panel) return false;
    const unsigned long type[] = {connection_->Intern("_NET_WM_WINDOW_TYPE_DOCK")};
    // The dock type and the struts are written before XMapWindow, so they are already on the
    // window when it is mapped.
    WriteLongs(display, panel, connection_->atoms[AtomId::NetWmWindowType], XA_ATOM, type);
    // Left, right, top and bottom reserved; then the bottom strip's first and last column.
    const unsigned long strut[] = {0, 0, 0, static_cast<unsigned long>(height), 0, 0, 0, 0, 0, 0, 0,
                                   static_cast<unsigned long>(width - 1)};
    WriteLongs(display, panel, connection_->Intern("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, strut);
    // The older _NET_WM_STRUT takes only the first four values: left, right, top and bottom.
    WriteLongs(display, panel, connection_->Intern("_NET_WM_STRUT"), XA_CARDINAL, std::span(strut, 4));
    XMapWindow(display, panel);
    // XSync waits until the server has processed every request above.
    XSync(display, False);
    return true;
}

std::vector<unsigned long> X11Probe::PublishedWorkAreas() {
    return connection_->Longs(connection_->root, AtomId::NetWorkArea, XA_CARDINAL);
}

void X11Probe::PublishWorkAreas(const std::vector<unsigned long>& areas) {
    const Atom property = connection_->atoms[AtomId::NetWorkArea];
    // An empty list removes _NET_WORKAREA from the root instead of writing a zero-length property.
    if (areas.empty()) {
        XDeleteProperty(connection_->display, connection_->root, property);
    } else {
        WriteLongs(connection_->display, connection_->root, property, XA_CARDINAL, areas);
    }
    XSync(connection_->display, False);
}

void X11Probe::RequestClose(uint64_t window) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    // data.l[0], the timestamp, stays 0. The request goes to the root with the substructure masks,
    // which is where the window manager listens.
    request.xclient.message_type = connection_->Intern("_NET_CLOSE_WINDOW");
    request.xclient.format = 32;
    request.xclient.data.l[1] = 1;  // from a normal application
    XSendEvent(connection_->display, connection_->root, False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(connection_->display);
}

void X11Probe::SendDeleteWindow(uint64_t window) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = connection_->atoms[AtomId::WmProtocols];
    request.xclient.format = 32;
    // The WM_PROTOCOLS message carries the protocol atom in l[0] and the time in l[1].
    request.xclient.data.l[0] = static_cast<long>(connection_->atoms[AtomId::WmDeleteWindow]);
    request.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window, so the window
    // manager takes no part.
    XSendEvent(connection_->display, window, False, NoEventMask, &request);
    XFlush(connection_->display);
}

bool X11Probe::Capture(uint64_t window, Pixels& pixels) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(connection_->display, window, &attributes)) return false;
    XImage* image = XGetImage(connection_->display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    pixels.width = attributes.width;
    pixels.height = attributes.height;
    // values holds width * height entries, row by row from the top. Pixel (x, y) sits at y * width
    // + x, so (1, 2) in a 4-wide capture is entry 9.
    pixels.values.resize(static_cast<size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Only the low 24 bits of each server pixel value are kept.
            pixels.values[static_cast<size_t>(y) * pixels.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return true;
}

}  // namespace TestSupport
