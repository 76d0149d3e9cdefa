#pragma once

#include "Utf8Text.h"

#include <QMetaType>
#include <QString>

// One face library (group) as a face server reports it in a library search;
// 268 bytes, texts UTF-8.
struct FaceServer_Groups
{
    char id[64];      // sent back in binding requests
    char name[64];
    char extra[64];
    int flag;         // libraries other than 0 here are not offered
    int value1;
    int value2;       // kept with a channel's binding
    char extra2[64];

    FaceServer_Groups() : id(), name(), extra(), flag(0), value1(0), value2(0), extra2() {}

    QString idText() const { return Utf8Text::read(id); }
    QString nameText() const { return Utf8Text::read(name); }
};
static_assert(sizeof(FaceServer_Groups) == 268, "FaceServer_Groups is exchanged as 268 bytes");

Q_DECLARE_METATYPE(FaceServer_Groups)
