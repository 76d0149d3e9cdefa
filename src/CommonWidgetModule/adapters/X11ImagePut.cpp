/*
 * Copies 32-bit images into X windows over a connection of its own, with libxcb's functions looked
 * up by name at run time and its structures declared by hand. instance() connects once; formatOf()
 * asks the server for a window's depth and visual and, when a QImage format has the same memory
 * layout, records the window's root and depth. put() sends only to windows recorded so, which
 * means formatOf() has to succeed for a window first. Both share the connection, and both end
 * their traffic by reading off pending events.
 */
#include "X11ImagePut.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSysInfo>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The parts of the X protocol's structures read here, as libxcb lays them out.
struct Connection;
// Covers libxcb's cookie types, each of which holds one unsigned sequence number. It is returned
// by value, so its size is part of the calling convention.
struct Cookie
{
    unsigned int sequence;
};
// Read only through libxcb's pointer. Every field before imageByteOrder keeps its width and order,
// since they put it at byte 30; the real structure goes on after it, so sizeof(Setup) means
// nothing.
struct Setup
{
    uint8_t status, pad0;
    uint16_t protocolMajor, protocolMinor, length;
    uint32_t release, idBase, idMask, motionBuffer;
    uint16_t vendorLength, maximumRequestLength;
    uint8_t rootCount, formatCount, imageByteOrder;  // 0: least significant byte first
};
// The padding makes this the full 8 bytes, which formatOf() needs because it indexes an array of
// them.
struct Format
{
    uint8_t depth, bitsPerPixel, scanlinePad, pad[5];
};
struct Visual
{
    uint32_t id;
    uint8_t kind, bitsPerRgb;
    uint16_t colormapEntries;
    uint32_t redMask, greenMask, blueMask;
    uint8_t pad[4];
};
// Returned by value and advanced in place by libxcb's next functions; rem is the number of items
// left, so a walk ends at zero. Screens and depths use void because their contents are never read
// here.
template <typename T>
struct Iterator
{
    T *data;
    int rem;
    int index;
};
// Only the front of the reply is declared. libxcb allocates the whole, and the receiver releases
// it with free().
struct GeometryReply
{
    uint8_t responseType, depth;
    uint16_t sequence;
    uint32_t length, root;
};
struct AttributesReply
{
    uint8_t responseType, backingStore;
    uint16_t sequence;
    uint32_t length, visual;
};

const uint8_t kZPixmap = 2;
const uint32_t kGraphicsExposures = 0x10000;
const int kPutImageHeader = 24;  // bytes before the pixels

} // namespace

// The signatures must match libxcb's exactly: resolve() casts raw addresses, so the compiler
// cannot notice a difference.
struct X11ImagePut::Calls
{
    Connection *(*connect)(const char *, int *);
    int (*hasError)(Connection *);
    void (*disconnect)(Connection *);
    const Setup *(*setup)(Connection *);
    Format *(*formats)(const Setup *);
    int (*formatCount)(const Setup *);
    Iterator<void> (*roots)(const Setup *);
    void (*nextRoot)(Iterator<void> *);
    Iterator<void> (*depths)(const void *);
    void (*nextDepth)(Iterator<void> *);
    Iterator<Visual> (*visuals)(const void *);
    void (*nextVisual)(Iterator<Visual> *);
    uint32_t (*maximumRequestLength)(Connection *);
    Cookie (*getGeometry)(Connection *, uint32_t);
    GeometryReply *(*geometryReply)(Connection *, Cookie, void **);
    Cookie (*getAttributes)(Connection *, uint32_t);
    AttributesReply *(*attributesReply)(Connection *, Cookie, void **);
    uint32_t (*generateId)(Connection *);
    Cookie (*createGc)(Connection *, uint32_t, uint32_t, uint32_t, const void *);
    Cookie (*freeGc)(Connection *, uint32_t);
    Cookie (*putImage)(Connection *, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t,
                       uint8_t, uint32_t, const uint8_t *);
    int (*flush)(Connection *);
    void *(*pollForEvent)(Connection *);

    bool resolve(QLibrary &lib)
    {
        bool all = true;
        // Takes the pointer type from the member passed in, and lets one missing symbol turn the
        // whole result false.
        auto get = [&](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            all = all && fn;
        };
        get(connect, "xcb_connect");
        get(hasError, "xcb_connection_has_error");
        get(disconnect, "xcb_disconnect");
        get(setup, "xcb_get_setup");
        get(formats, "xcb_setup_pixmap_formats");
        get(formatCount, "xcb_setup_pixmap_formats_length");
        get(roots, "xcb_setup_roots_iterator");
        get(nextRoot, "xcb_screen_next");
        get(depths, "xcb_screen_allowed_depths_iterator");
        get(nextDepth, "xcb_depth_next");
        get(visuals, "xcb_depth_visuals_iterator");
        get(nextVisual, "xcb_visualtype_next");
        get(maximumRequestLength, "xcb_get_maximum_request_length");
        get(getGeometry, "xcb_get_geometry");
        get(geometryReply, "xcb_get_geometry_reply");
        get(getAttributes, "xcb_get_window_attributes");
        get(attributesReply, "xcb_get_window_attributes_reply");
        get(generateId, "xcb_generate_id");
        get(createGc, "xcb_create_gc");
        get(freeGc, "xcb_free_gc");
        get(putImage, "xcb_put_image");
        get(flush, "xcb_flush");
        get(pollForEvent, "xcb_poll_for_event");
        return all;
    }
};

X11ImagePut *X11ImagePut::instance()
{
    // Tested before the static below, so on another platform no connection is tried.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // Runs once per process. A failed connection is stored as null and not tried again.
    static const std::unique_ptr<X11ImagePut> one([] {
        auto *put = new X11ImagePut;
        if (put->connect())
            return put;
        delete put;
        return static_cast<X11ImagePut *>(nullptr);
    }());
    return one.get();
}

bool X11ImagePut::connect()
{
    m_library.setFileNameAndVersion(QStringLiteral("xcb"), 1);
    // Held by the unique_ptr until all has succeeded, so each early return frees the table and
    // leaves both members null for the destructor.
    auto calls = std::make_unique<Calls>();
    if (!m_library.load() || !calls->resolve(m_library))
        return false;
    // The display the client's windows are on (the platform's -display
    // option is not seen here: then no window is found and nothing is sent).
    const QByteArray display = qgetenv("DISPLAY");
    Connection *c = calls->connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (!c)
        return false;
    // xcb_connect reports failure through an error state on a non-null connection, which still has
    // to be disconnected.
    if (calls->hasError(c)) {
        calls->disconnect(c);
        return false;
    }
    m_calls = calls.release();
    m_connection = c;
    // Asked once here: with the big-requests extension it waits for the server.
    m_maxRequestBytes = qint64(m_calls->maximumRequestLength(c)) * 4;
    return true;
}

X11ImagePut::~X11ImagePut()
{
    // The disconnect function lives in the table, so the table is deleted after it. Closing the
    // connection also frees the graphics contexts on the server.
    if (m_connection)
        m_calls->disconnect(static_cast<Connection *>(m_connection));
    delete m_calls;
}

QImage::Format X11ImagePut::formatFor(const PixelLayout &layout)
{
    // The pixels as QImage keeps them in memory: one 32-bit word each.
    const bool hostLeastFirst = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // The pixel bytes go out as they lie in memory, so server and host must agree on their order.
    if (layout.bitsPerPixel != 32 || layout.leastSignificantFirst != hostLeastFirst)
        return QImage::Format_Invalid;
    if (layout.redMask != 0xff0000 || layout.greenMask != 0xff00 || layout.blueMask != 0xff)
        return QImage::Format_Invalid;
    // Depth 24 leaves the top byte of each word unused, as RGB32 does; depth 32 uses it for alpha.
    if (layout.depth == 24)
        return QImage::Format_RGB32;
    if (layout.depth == 32)
        return QImage::Format_ARGB32_Premultiplied;
    return QImage::Format_Invalid;
}

QImage::Format X11ImagePut::formatOf(quint32 window)
{
    auto *c = static_cast<Connection *>(m_connection);
    // Both requests are sent before either reply is awaited, so the two share one round trip.
    const Cookie geometry = m_calls->getGeometry(c, window);
    const Cookie attributes = m_calls->getAttributes(c, window);
    std::unique_ptr<GeometryReply, decltype(&std::free)> g(m_calls->geometryReply(c, geometry, nullptr), &std::free);
    std::unique_ptr<AttributesReply, decltype(&std::free)> a(m_calls->attributesReply(c, attributes, nullptr),
                                                              &std::free);
    dropEvents();
    if (!g || !a)
        return QImage::Format_Invalid;
    const Setup *setup = m_calls->setup(c);
    // Starts at zeros: a depth without a pixmap format or a visual that is not found leaves them,
    // and formatFor() then answers Invalid.
    PixelLayout layout;
    layout.depth = g->depth;
    layout.leastSignificantFirst = setup->imageByteOrder == 0;
    const Format *formats = m_calls->formats(setup);
    for (int i = 0; i < m_calls->formatCount(setup); ++i) {
        if (formats[i].depth == g->depth)
            layout.bitsPerPixel = formats[i].bitsPerPixel;
    }
    // The visual is known only by its id, so every depth of every screen is walked to find its
    // colour masks.
    for (Iterator<void> root = m_calls->roots(setup); root.rem; m_calls->nextRoot(&root)) {
        for (Iterator<void> depth = m_calls->depths(root.data); depth.rem; m_calls->nextDepth(&depth)) {
            for (Iterator<Visual> v = m_calls->visuals(depth.data); v.rem; m_calls->nextVisual(&v)) {
                if (v.data->id == a->visual) {
                    layout.redMask = v.data->redMask;
                    layout.greenMask = v.data->greenMask;
                    layout.blueMask = v.data->blueMask;
                }
            }
        }
    }
    const QImage::Format format = formatFor(layout);
    if (format != QImage::Format_Invalid)
        m_windows.insert(window, {g->root, layout.depth});
    return format;
}

quint32 X11ImagePut::gcFor(quint32 window, const Target &target)
{
    // A graphics context serves every window of its screen and depth.
    auto it = m_gcs.constFind(target);
    if (it != m_gcs.cend())
        return *it;
    auto *c = static_cast<Connection *>(m_connection);
    // The id is chosen on the client's side and creation has no reply, so the context can be used
    // at once.
    const uint32_t gc = m_calls->generateId(c);
    // One value for the one bit set in the mask: no exposure events for copies made with this
    // context.
    const uint32_t noExposures = 0;
    m_calls->createGc(c, gc, window, kGraphicsExposures, &noExposures);
    m_gcs.insert(target, gc);
    return gc;
}

bool X11ImagePut::put(quint32 window, const QImage &image)
{
    const auto target = m_windows.constFind(window);
    const int stride = image.width() * 4;
    // Rows must be packed without gaps, since whole runs of them are sent as one block. The null
    // test keeps stride from being zero in the division below, and the last test makes sure at
    // least one row fits, so the loop always advances.
    if (target == m_windows.cend() || image.isNull() || image.depth() != 32 || image.bytesPerLine() != stride
        || stride > m_maxRequestBytes - kPutImageHeader)
        return false;
    auto *c = static_cast<Connection *>(m_connection);
    const uint32_t gc = gcFor(window, *target);
    const int depth = target->second;
    // As many rows a request as the server takes.
    const int rowsPerPut = int(qMin<qint64>((m_maxRequestBytes - kPutImageHeader) / stride, image.height()));
    for (int y = 0; y < image.height(); y += rowsPerPut) {
        const int rows = qMin(rowsPerPut, image.height() - y);
        m_calls->putImage(c, kZPixmap, window, gc, uint16_t(image.width()), uint16_t(rows), 0, int16_t(y), 0,
                          uint8_t(depth), uint32_t(rows * stride), image.constScanLine(y));
    }
    // Requests may still sit in libxcb's buffer; without this the picture could stay unsent.
    m_calls->flush(c);
    dropEvents();
    return true;
}

// Nothing is waited for here: an error (a window gone meanwhile) comes
// back as an event, read off and dropped so none piles up.
void X11ImagePut::dropEvents()
{
    auto *c = static_cast<Connection *>(m_connection);
    // Polling does not block and gives null once nothing is queued; each event is ours to free.
    while (void *event = m_calls->pollForEvent(c))
        std::free(event);
}
