// Tells the pages that show the decoders' scenes that an alarm push moved
// windows on a decoder, so they read the scenes again. The event plans,
// whose pushes move them, register it (PageRegistry::decoderSceneFeed); the
// TV-wall pages listen.
#pragma once

#include <QObject>

class DecoderSceneFeed : public QObject
{
    Q_OBJECT
public:
    void announceScenesMoved() { emit scenesMoved(); }

signals:
    void scenesMoved();
};
