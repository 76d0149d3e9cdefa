#pragma once

#include <QHash>
#include <QImage>
#include <QLibrary>
#include <QPair>

// Sends pictures to X windows by a plain PutImage, the pixels inside the
// request, on a connection of the client's own. A window's shared-memory
// image must wait for the server (a round trip) before it is painted over
// where it was last sent; a picture sent so may be painted again at once.
// libxcb is loaded at run time: it is always there when the xcb platform
// runs, and the client needs no X11 headers or libraries to build.
class X11ImagePut
{
public:
    struct PixelLayout
    {
        int depth = 0;
        int bitsPerPixel = 0;
        bool leastSignificantFirst = true;  // the server's byte order
        quint32 redMask = 0, greenMask = 0, blueMask = 0;
    };

    // The one of the process, connected on first use; null without an X
    // display or libxcb.
    static X11ImagePut *instance();
    // The image format whose memory a window of that layout takes as it
    // is; Invalid when none does.
    static QImage::Format formatFor(const PixelLayout &layout);

    // The format the window takes, asked of the server (one round trip);
    // Invalid when the window cannot be reached or takes none.
    QImage::Format formatOf(quint32 window);
    // Sends the image (in formatOf's format) to the window's top left.
    bool put(quint32 window, const QImage &image);

    ~X11ImagePut();

private:
    struct Calls;
    using Target = QPair<quint32, int>;  // root window (the screen), depth
    X11ImagePut() = default;
    bool connect();
    quint32 gcFor(quint32 window, const Target &target);
    void dropEvents();

    QLibrary m_library;
    Calls *m_calls = nullptr;
    void *m_connection = nullptr;
    qint64 m_maxRequestBytes = 0;
    QHash<Target, quint32> m_gcs;
    QHash<quint32, Target> m_windows;  // that take a plain image
};
