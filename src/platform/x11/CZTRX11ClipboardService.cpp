/*
 * Owns, serves and reads the CLIPBOARD selection on a display connection that two threads share
 * under one lock. A caller sends its request with the lock held and then waits on the condition
 * variable, which releases the lock. Meanwhile the serving thread takes the events out of the
 * queue, stores the time stamp or reply in Connection and notifies. Requests from other clients
 * are answered by that thread alone, from the held bytes, until another client takes the
 * selection.
 */
#include "platform/x11/CZTRX11ClipboardService.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <vector>

// The display, window, atoms and descriptor are set before the serving thread starts and stay the
// same until it has been joined, so both threads read them without the lock.
struct CZTRX11ClipboardService::Connection
{
    ::Display* display = nullptr;
    ::Window window = 0;
    Atom clipboard = None, targets = None, timestamp = None, incr = None, readProperty = None, stampProperty = None;
    // Atomic because the serving loop tests it without holding the lock.
    std::atomic<bool> stopping{false};
    // Wakes the serving thread, which otherwise sleeps until the server sends
    // something: after a caller's round trip may have moved events from the
    // socket into the library's queue, and to stop.
    int wakeFd = -1;

    // Owned data (guarded by the service's lock).
    bool owned = false;
    // One format at a time: each setData() replaces both the format and the bytes.
    Atom heldFormat = None;
    juce::MemoryBlock held;
    Time ownedSince = CurrentTime;

    // Hand-over from the serving thread to a waiting caller.
    bool stampArrived = false;
    Time stamp = CurrentTime;
    bool replyArrived = false;
    Atom replyProperty = None;
};

// When no display opens, there is no window, descriptor or thread, and the null display makes the
// other functions return early.
CZTRX11ClipboardService::CZTRX11ClipboardService(const char* displayName) : connection(std::make_unique<Connection>())
{
    auto& c = *connection;
    c.display = XOpenDisplay(displayName);
    if (c.display == nullptr)
        return;
    const auto root = DefaultRootWindow(c.display);
    // Never mapped: it exists to own the selection, to receive converted data and to be sent
    // events.
    c.window = XCreateSimpleWindow(c.display, root, 0, 0, 1, 1, 0, 0, 0);
    // Selection events arrive without being selected, but the PropertyNotify that brings setData()
    // its time stamp does not.
    XSelectInput(c.display, c.window, PropertyChangeMask);
    c.clipboard = XInternAtom(c.display, "CLIPBOARD", False);
    c.targets = XInternAtom(c.display, "TARGETS", False);
    c.timestamp = XInternAtom(c.display, "TIMESTAMP", False);
    c.incr = XInternAtom(c.display, "INCR", False);
    c.readProperty = XInternAtom(c.display, "PELLIX_CLIPBOARD_READ", False);
    c.stampProperty = XInternAtom(c.display, "PELLIX_CLIPBOARD_STAMP", False);
    XFlush(c.display);
    // Non-blocking, so that neither a caller holding the lock nor the serving thread can get stuck
    // on it.
    c.wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, since serve() uses the fields set above.
    server = std::thread([this] { serve(); });
}

// Adds one to the descriptor's counter. Wake-ups merge: three calls leave a count of 3, which one
// read clears, and that is enough because serve() empties the whole event queue on each pass.
void CZTRX11ClipboardService::wakeServer() const noexcept
{
    const std::uint64_t one = 1;
    if (connection->wakeFd >= 0) [[maybe_unused]]
        const auto written = ::write(connection->wakeFd, &one, sizeof(one));
}

CZTRX11ClipboardService::~CZTRX11ClipboardService()
{
    auto& c = *connection;
    if (c.display == nullptr)
        return;
    // Needs the serving thread still running, since the manager fetches the data through it.
    handOverToClipboardManager();
    // Set before the wake-up, so that the woken thread finds it in its loop test; the descriptor,
    // window and display go only after the join, when nothing polls them any more.
    c.stopping = true;
    wakeServer();
    server.join();
    if (c.wakeFd >= 0)
        ::close(c.wakeFd);
    XDestroyWindow(c.display, c.window);
    XCloseDisplay(c.display);
}

void CZTRX11ClipboardService::handOverToClipboardManager()
{
    auto& c = *connection;
    std::unique_lock<std::mutex> guard(lock);
    // The server is asked as well, because a SelectionClear may not have been processed yet while
    // owned is still true.
    if (! c.owned || XGetSelectionOwner(c.display, c.clipboard) != c.window)
        return;
    const auto manager = XInternAtom(c.display, "CLIPBOARD_MANAGER", False);
    if (XGetSelectionOwner(c.display, manager) == None)
        return; // no desktop keeps clipboards: the program goes with us
    // The manager asks for our targets while we go on serving, then answers.
    c.replyArrived = false;
    XConvertSelection(c.display, manager, XInternAtom(c.display, "SAVE_TARGETS", False), None, c.window, CurrentTime);
    XFlush(c.display);
    wakeServer();
    // Waiting releases the lock, which serve() needs to answer the manager's requests. Any answer
    // ends the wait, a refusal too, and after the timeout the shutdown goes on regardless.
    changed.wait_for(guard, std::chrono::milliseconds(handOverTimeoutMs), [&c] { return c.replyArrived; });
}

bool CZTRX11ClipboardService::isConnected() const noexcept { return connection->display != nullptr; }

// The test is later called with the lock held, so it must not call back into this service: the
// mutex is not recursive.
void CZTRX11ClipboardService::setOwnWindowTest(std::function<bool(unsigned long)> test)
{
    const std::lock_guard<std::mutex> guard(lock);
    isOwnWindow = std::move(test);
}

unsigned int CZTRX11ClipboardService::registerFormat(const juce::String& name)
{
    if (! isConnected())
        return 0;
    const std::lock_guard<std::mutex> guard(lock);
    // "TEXT" stands for the UTF8_STRING atom, so text under this name is exchanged as UTF-8. Other
    // names become atoms as they are, and atoms distinguish case.
    const auto atomName = name == "TEXT" ? juce::String("UTF8_STRING") : name;
    const auto atom = XInternAtom(connection->display, atomName.toRawUTF8(), False);
    wakeServer();
    return static_cast<unsigned int>(atom);
}

// A failure before the stamp arrives leaves the data held so far untouched; after that the new
// data has replaced it, whether or not the selection was won.
bool CZTRX11ClipboardService::setData(unsigned int format, const juce::MemoryBlock& data)
{
    auto& c = *connection;
    if (c.display == nullptr || format == 0 || data.getSize() > maxDataSize)
        return false;

    std::unique_lock<std::mutex> guard(lock);
    // Selections are taken with a server time, never CurrentTime: a property
    // change on our window brings one.
    c.stampArrived = false;
    // Writing zero bytes is enough: the server reports the property as changed even when its
    // content stays empty.
    XChangeProperty(c.display, c.window, c.stampProperty, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
    XFlush(c.display);
    wakeServer();
    if (! changed.wait_for(guard, std::chrono::milliseconds(readTimeoutMs), [&c] { return c.stampArrived; }))
        return false;

    // From here to the return the lock is not released, so no request is answered with the new
    // bytes under the old format or time.
    c.held = data;
    c.heldFormat = format;
    c.ownedSince = c.stamp;
    XSetSelectionOwner(c.display, c.clipboard, c.window, c.stamp);
    // Taking the selection reports no result, and the server ignores a time older than the last
    // change of owner; only asking tells whether it worked.
    c.owned = XGetSelectionOwner(c.display, c.clipboard) == c.window;
    XFlush(c.display);
    wakeServer();
    return c.owned;
}

bool CZTRX11ClipboardService::convert(std::unique_lock<std::mutex>& guard, unsigned long target,
                                      juce::MemoryBlock& bytes, unsigned long& type)
{
    auto& c = *connection;
    c.replyArrived = false;
    // Removes what an earlier conversion may have left, so that it cannot be read as this answer.
    XDeleteProperty(c.display, c.window, c.readProperty);
    XConvertSelection(c.display, c.clipboard, target, c.readProperty, c.window, CurrentTime);
    XFlush(c.display);
    wakeServer();
    if (! changed.wait_for(guard, std::chrono::milliseconds(readTimeoutMs), [&c] { return c.replyArrived; }))
        return false; // the owner does not answer
    if (c.replyProperty == None)
        return false; // the owner has no such data

    Atom actualType = None;
    int bitsPerItem = 0;
    unsigned long items = 0, bytesAfter = 0;
    unsigned char* value = nullptr;
    // The length counts 4-byte units, and the added one covers a remainder: 10 bytes need 10 / 4 +
    // 1 = 3 units. Whatever does not fit shows up in bytesAfter and is refused below.
    const long maxLongs = static_cast<long>(maxDataSize / 4) + 1;
    const auto read = XGetWindowProperty(c.display, c.window, c.readProperty, 0, maxLongs, True, AnyPropertyType,
                                         &actualType, &bitsPerItem, &items, &bytesAfter, &value);
    wakeServer();
    if (read != Success)
        return false;

    // The type INCR announces a transfer in pieces, which is not followed; no type at all means
    // that the property does not exist.
    bool ok = actualType != None && actualType != c.incr && bytesAfter == 0;
    if (ok)
    {
        // 32-bit items come as longs, whatever their size on the wire.
        const size_t itemSize = bitsPerItem == 32 ? sizeof(long) : static_cast<size_t>(bitsPerItem / 8);
        // Can exceed the size on the wire, hence the second check: three atoms are 12 bytes there
        // but 24 here where a long has 8.
        const size_t size = items * itemSize;
        ok = size <= maxDataSize;
        if (ok)
            bytes.replaceAll(value, size);
        type = actualType;
    }
    if (value != nullptr)
        XFree(value);
    return ok;
}

// Asks the server instead of relying on the owned flag, which changes only once the serving thread
// has seen the SelectionClear.
CZTRX11ClipboardService::Owner CZTRX11ClipboardService::findOwner() const
{
    auto& c = *connection;
    const auto owner = XGetSelectionOwner(c.display, c.clipboard);
    wakeServer();
    if (owner == c.window)
        return Owner::us;
    // A window of our own interface could not answer while we wait for it.
    if (owner == None || (isOwnWindow && isOwnWindow(owner)))
        return Owner::nobody;
    return Owner::another;
}

// The caller's block is changed only on success.
bool CZTRX11ClipboardService::getData(unsigned int format, juce::MemoryBlock& data)
{
    auto& c = *connection;
    if (c.display == nullptr || format == 0)
        return false;

    std::unique_lock<std::mutex> guard(lock);
    switch (findOwner())
    {
    case Owner::nobody:
        return false;
    case Owner::us:
        if (! c.owned || c.heldFormat != format)
            return false;
        data = c.held;
        return true;
    case Owner::another:
        break;
    }

    juce::MemoryBlock bytes;
    unsigned long type = None;
    // An owner may answer with another type than the one asked for; such bytes are not passed on
    // as this format.
    if (! convert(guard, format, bytes, type) || type != format)
        return false;
    data = std::move(bytes);
    return true;
}

// With another program as owner this takes a whole TARGETS conversion, so it can block as long as
// getData() does.
bool CZTRX11ClipboardService::isFormatAvailable(unsigned int format)
{
    auto& c = *connection;
    if (c.display == nullptr || format == 0)
        return false;

    std::unique_lock<std::mutex> guard(lock);
    switch (findOwner())
    {
    case Owner::nobody:
        return false;
    case Owner::us:
        return c.owned && c.heldFormat == format;
    case Owner::another:
        break;
    }

    juce::MemoryBlock bytes;
    unsigned long type = None;
    if (! convert(guard, c.targets, bytes, type) || type != XA_ATOM)
        return false;
    // convert() delivers 32-bit items as longs, so the list is stepped through in longs too.
    const auto* atoms = static_cast<const long*>(bytes.getData());
    for (size_t i = 0; i < bytes.getSize() / sizeof(long); ++i)
        if (static_cast<unsigned long>(atoms[i]) == format)
            return true;
    return false;
}

// Each pass empties the event queue under the lock, then sleeps without it so that callers can get
// in.
void CZTRX11ClipboardService::serve()
{
    auto& c = *connection;
    pollfd descriptors[] = {{ConnectionNumber(c.display), POLLIN, 0}, {c.wakeFd, POLLIN, 0}};
    while (! c.stopping)
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            // Must run until nothing is left: events already in Xlib's queue do not make the
            // socket readable, so poll() would sleep over them.
            while (XPending(c.display) > 0)
            {
                XEvent event;
                XNextEvent(c.display, &event);
                switch (event.type)
                {
                case PropertyNotify:
                    // Deletions and changes of the read property arrive here too and must not
                    // count as a stamp.
                    if (event.xproperty.atom == c.stampProperty && event.xproperty.state == PropertyNewValue)
                    {
                        c.stamp = event.xproperty.time;
                        c.stampArrived = true;
                        changed.notify_all();
                    }
                    break;
                case SelectionNotify:
                    if (event.xselection.requestor == c.window)
                    {
                        c.replyProperty = event.xselection.property;
                        c.replyArrived = true;
                        changed.notify_all();
                    }
                    break;
                case SelectionClear:
                    if (event.xselectionclear.selection == c.clipboard)
                    {
                        c.owned = false;
                        c.held.reset();
                    }
                    break;
                case SelectionRequest:
                {
                    const auto& request = event.xselectionrequest;
                    XEvent reply{};
                    reply.xselection.type = SelectionNotify;
                    reply.xselection.display = c.display;
                    reply.xselection.requestor = request.requestor;
                    reply.xselection.selection = request.selection;
                    reply.xselection.target = request.target;
                    reply.xselection.time = request.time;
                    // The reply starts as a refusal; only a branch that has written the property
                    // puts its name here.
                    reply.xselection.property = None;

                    // Older clients name no property; by convention the target's atom then serves
                    // as the name.
                    const auto property = request.property != None ? request.property : request.target;
                    if (c.owned && request.selection == c.clipboard)
                    {
                        if (request.target == c.targets)
                        {
                            // Xlib takes items of format 32 as an array of longs, even where a
                            // long has 64 bits.
                            const long atoms[] = {static_cast<long>(c.targets), static_cast<long>(c.timestamp),
                                                  static_cast<long>(c.heldFormat)};
                            XChangeProperty(c.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                            reinterpret_cast<const unsigned char*>(atoms), 3);
                            reply.xselection.property = property;
                        }
                        else if (request.target == c.timestamp)
                        {
                            const long time = static_cast<long>(c.ownedSince);
                            XChangeProperty(c.display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                                            reinterpret_cast<const unsigned char*>(&time), 1);
                            reply.xselection.property = property;
                        }
                        else if (request.target == c.heldFormat)
                        {
                            XChangeProperty(c.display, request.requestor, property, c.heldFormat, 8, PropModeReplace,
                                            static_cast<const unsigned char*>(c.held.getData()),
                                            static_cast<int>(c.held.getSize()));
                            reply.xselection.property = property;
                        }
                    }
                    // Sent after the property is written, since the requestor reads it as soon as
                    // this arrives.
                    XSendEvent(c.display, request.requestor, False, NoEventMask, &reply);
                    XFlush(c.display);
                    break;
                }
                default:
                    break;
                }
            }
        }
        // Without a wake-up descriptor, look again every 20 ms as a fallback.
        if (poll(descriptors, c.wakeFd >= 0 ? 2 : 1, c.wakeFd >= 0 ? -1 : 20) > 0 && (descriptors[1].revents & POLLIN))
        {
            // Reading resets the counter to zero; otherwise poll() would return at once on every
            // pass.
            std::uint64_t count = 0;
            [[maybe_unused]] const auto drained = ::read(c.wakeFd, &count, sizeof(count));
        }
    }
}
