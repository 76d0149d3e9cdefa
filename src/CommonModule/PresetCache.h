#pragma once

#include "PresetPointDBInfo.h"

#include <QList>
#include <QString>

// Every channel's PTZ presets, read from the store at login and kept in step
// with the PTZ page's edits. Read and written on the GUI thread only.
class PresetCache
{
public:
    // Created on the first call; CCommon::DeleteInstance deletes it with the
    // bridge, so each session (and each test) starts from an empty cache.
    static PresetCache *instance();
    static void deleteInstance();

    // Reloads every preset from the view store source.
    bool load();
    void add(const PresetPointDBInfo &preset);
    void remove(int presetId);
    // Leaves out unchanged when no preset has that id.
    void get(PresetPointDBInfo *out, int presetId) const;
    void ofChannel(QList<PresetPointDBInfo> *out, int device, int channel) const;
    // The highest preset id, 0 when there is none.
    int maxId() const;
    // True when the preset with that id carries that name.
    bool nameExists(const QString &name, int presetId) const;

private:
    QList<PresetPointDBInfo> m_presets;
};
