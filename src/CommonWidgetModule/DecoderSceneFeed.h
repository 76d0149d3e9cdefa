// Tells the pages that show the decoders' scenes that an alarm push moved
// windows on a decoder, so they read the scenes again, and which window a
// push closed, so they drop it even without reading. The event plans, whose
// pushes move them, register it (PageRegistry::decoderSceneFeed); the
// TV-wall pages listen.
#pragma once

#include <QObject>
#include <QString>

class DecoderSceneFeed : public QObject
{
    Q_OBJECT
public:
    void announceScenesMoved() { emit scenesMoved(); }
    void announceWindowClosed(int decoder, const QString &screenId, int window)
    {
        emit wallWindowClosed(decoder, screenId, window);
    }

signals:
    void scenesMoved();
    // The free window of that master decoder's virtual screen is gone.
    void wallWindowClosed(int decoder, const QString &screenId, int window);
};
