// platform/sdl/shm_picture.cpp -- the window's picture in X shared memory, on a connection of its own
#include "platform/sdl/shm_picture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace {

// A put the server refused never sends its note; after this long the picture is written anyway.
constexpr int PutWaitMs = 100;

Display* Connection = nullptr;  // the present's own: SDL's never sees the notes
::Window Target = 0;
GC Context = nullptr;
Visual* TargetVisual = nullptr;
int TargetDepth = 0;
int CompletionType = 0;
XShmSegmentInfo Segment{};
XImage* Picture = nullptr;
int Puts = 0;  // put and not yet noted as read

bool AttachRefused = false;

int NoteAttachRefused(Display*, XErrorEvent*)
{
    AttachRefused = true;
    return 0;
}

// Every message that came on the connection, read at once: the notes, and the few the server sends to
// everyone.
void TakeMessages()
{
    for (int n = XEventsQueued(Connection, QueuedAfterReading); n > 0; --n) {
        XEvent e;
        XNextEvent(Connection, &e);
        if (e.type == CompletionType && Puts > 0)
            --Puts;
    }
}

// Until the server has read every put picture, the picture must not change under it.
void AwaitPuts()
{
    TakeMessages();
    while (Puts > 0) {
        pollfd ready = {ConnectionNumber(Connection), POLLIN, 0};
        if (poll(&ready, 1, PutWaitMs) <= 0) {
            Puts = 0;
            return;
        }
        TakeMessages();
    }
}

void DropPicture()
{
    if (Picture == nullptr)
        return;
    AwaitPuts();
    XShmDetach(Connection, &Segment);
    shmdt(Segment.shmaddr);
    Picture->data = nullptr;  // the segment's, not Xlib's to free
    XDestroyImage(Picture);
    Picture = nullptr;
}

bool MakePicture(int w, int h)
{
    Picture = XShmCreateImage(Connection, TargetVisual, unsigned(TargetDepth), ZPixmap, nullptr, &Segment,
                              unsigned(w), unsigned(h));
    if (Picture == nullptr)
        return false;
    const bool direct = Picture->bits_per_pixel == 32 && Picture->byte_order == LSBFirst &&
                        Picture->red_mask == 0xFF0000 && Picture->green_mask == 0xFF00 &&
                        Picture->blue_mask == 0xFF;
    Segment.shmid =
        direct ? shmget(IPC_PRIVATE, std::size_t(Picture->bytes_per_line) * std::size_t(h), IPC_CREAT | 0600)
               : -1;
    void* at = Segment.shmid >= 0 ? shmat(Segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (at == reinterpret_cast<void*>(-1)) {
        if (Segment.shmid >= 0)
            shmctl(Segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(Picture);
        Picture = nullptr;
        return false;
    }
    Segment.shmaddr = Picture->data = static_cast<char*>(at);
    Segment.readOnly = False;
    // A server on another machine, or one that may not read this user's memory, refuses the attach.
    AttachRefused = false;
    XErrorHandler before = XSetErrorHandler(NoteAttachRefused);
    XShmAttach(Connection, &Segment);
    XSync(Connection, False);
    XSetErrorHandler(before);
    // Gone with the process, whatever else happens.
    shmctl(Segment.shmid, IPC_RMID, nullptr);
    if (AttachRefused) {
        shmdt(Segment.shmaddr);
        Picture->data = nullptr;
        XDestroyImage(Picture);
        Picture = nullptr;
        return false;
    }
    return true;
}

void CloseConnection()
{
    if (Context != nullptr)
        XFreeGC(Connection, Context);
    XCloseDisplay(Connection);
    Connection = nullptr;
    Context = nullptr;
}

}  // namespace

bool OpenShmPicture(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    // Segment numbers mean something only on this machine: a server elsewhere would attach another.
    const char* name = DisplayString(info.info.x11.display);
    if (name == nullptr || (name[0] != ':' && std::strncmp(name, "unix:", 5) != 0))
        return false;
    Connection = XOpenDisplay(name);
    if (Connection == nullptr)
        return false;
    Target = info.info.x11.window;
    XWindowAttributes attributes;
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(Connection, &major, &minor, &pixmaps) ||
        !XGetWindowAttributes(Connection, Target, &attributes) ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
        CloseConnection();
        return false;
    }
    TargetVisual = attributes.visual;
    TargetDepth = attributes.depth;
    CompletionType = XShmGetEventBase(Connection) + ShmCompletion;
    Context = XCreateGC(Connection, Target, 0, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (Context == nullptr || w < 1 || h < 1 || !MakePicture(w, h)) {
        CloseConnection();
        return false;
    }
    return true;
}

bool ShmPictureOpen()
{
    return Connection != nullptr;
}

std::uint32_t* ShmPictureRows(int w, int h, int* pitch)
{
    if (Connection == nullptr || w < 1 || h < 1)
        return nullptr;
    if (Picture != nullptr && (Picture->width != w || Picture->height != h))
        DropPicture();
    if (Picture == nullptr && !MakePicture(w, h)) {
        CloseConnection();
        return nullptr;
    }
    AwaitPuts();
    *pitch = Picture->bytes_per_line / 4;
    return reinterpret_cast<std::uint32_t*>(Picture->data);
}

void SendShmPicture(const SDL_Rect* rects, int n)
{
    if (Picture == nullptr)
        return;
    const SDL_Rect whole = {0, 0, Picture->width, Picture->height};
    if (n == 0)
        rects = &whole, n = 1;
    // The server reads the puts in order: a note for the last says the picture is free again.
    int last = -1;
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_IntersectRect(&rects[i], &whole, &r) == SDL_TRUE)
            last = i;
    }
    for (int i = 0; i <= last; ++i) {
        SDL_Rect r;
        if (SDL_IntersectRect(&rects[i], &whole, &r) != SDL_TRUE)
            continue;
        XShmPutImage(Connection, Target, Context, Picture, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h),
                     i == last);
    }
    if (last >= 0)
        ++Puts;
    XFlush(Connection);
}
