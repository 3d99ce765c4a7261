// The window system's public interface: include this one header.
//
// The road of one key press, unit by unit (x11/ holds the only X11 code):
//   x11/X11DisplayConnection  the server's event becomes a DisplayEvent of the
//                        thread's connection (NextEvent, Translate, TranslateKey)
//   MessageLoop          GetMessage takes one display event at a time once the
//                        messages of the one before are handled (PumpDisplayEvent)
//   InputRouting         HandleDisplayEvent posts WM_KEYDOWN to the focus (mouse
//                        messages to the deepest visible child under the pointer)
//   ThreadQueues         Post queues it on the owner's thread; SendMessage from
//                        another thread is carried there too (SendAndWait) and run
//                        by the owner's loop (HandleIncomingSends)
//   MessageLoop          GetMessage returns it, DispatchMessage calls the window's
//                        procedure (ThreadQueues' CallProcedure); a control that
//                        changes calls InvalidateRect (Painting)
//   MessageLoop          with no message left, TakePaint hands out WM_PAINT
//   Painting             BeginPaint gives a context on the window's own surface
//                        (WindowInternals' EnsureSurface); the procedure draws
//                        on it, a built-in control through the Painter that
//                        PaintControl (ControlSupport) hands it, a caller's
//                        window with Bitmaps' FillRect and StretchBlt;
//                        EndPaint marks the top-level window for presenting
//   Composition          PresentChangedWindows, at most one picture a frame
//                        (kPresentInterval): ComposeWindow lays the frame
//                        (NonClient), the client surface and the children, bottom
//                        up, each clipped to its parent, into one picture
//   x11/X11DisplayConnection  Present puts that picture on the window; the
//                        memory display (MemoryConnection) keeps it for tests
//
// The road of one picture a caller hands in: CreateCompatibleDC, SelectObject
// and SetDIBits (Bitmaps) turn its rows into a bitmap's 32-bit pixels; StretchBlt
// (Bitmaps, through StretchPicture) copies them onto a window's
// surface inside WM_PAINT; from there it travels as above, Painting ->
// Composition -> the display.
//
// Records: WindowObjects holds the window and class records (a window's node in
// the tree and the parts other units keep) and WithWindow / WithWindows, the only
// way to them, which take the one lock; the rule of which calls may come from
// another thread stands beside them. WindowLifecycle registers classes and makes
// and ends windows, WindowPlacement shows and moves them, DialogManager runs
// dialogs from templates (DialogBase is CDialogEx), the *Control units are the
// built-in controls. Painter, with its Surface (the pixels of windows and
// bitmaps), is what they and Composition draw through, and the only unit that
// calls cairo.
#pragma once

#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/System.h"
#include "ui/Types.h"
#include "ui/Windows.h"
