/*
 * Holds the presets in a plain list without a lock: load() replaces it from the active store
 * source, and add and remove change only this copy. Lookups are linear scans that copy matches
 * out.
 */
#include "PresetCache.h"

#include "StoreViewSource.h"

namespace {
PresetCache *s_instance = nullptr;
}

PresetCache *PresetCache::instance()
{
    if (!s_instance)
        s_instance = new PresetCache;
    return s_instance;
}

void PresetCache::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool PresetCache::load()
{
    m_presets = StoreViewSource::active()->presets();
    return true;
}

void PresetCache::add(const PresetPointDBInfo &preset)
{
    m_presets.append(preset);
}

void PresetCache::remove(int presetId)
{
    for (int i = 0; i < m_presets.size(); ++i) {
        if (m_presets[i].presetPointId == presetId) {
            // Only the first match goes; returning at once also means the loop never continues
            // over shifted indexes.
            m_presets.removeAt(i);
            return;
        }
    }
}

void PresetCache::get(PresetPointDBInfo *out, int presetId) const
{
    if (!out)
        return;
    for (const PresetPointDBInfo &p : m_presets)
        if (p.presetPointId == presetId)
            *out = p;
}

void PresetCache::ofChannel(QList<PresetPointDBInfo> *out, int device, int channel) const
{
    if (!out)
        return;
    // Both numbers must match, and matches are appended after whatever out already holds.
    for (const PresetPointDBInfo &p : m_presets)
        if (p.myDevice == device && p.waynum == channel)
            out->append(p);
}

int PresetCache::maxId() const
{
    int best = 0;
    for (const PresetPointDBInfo &p : m_presets)
        best = qMax(best, p.presetPointId);
    return best;
}

bool PresetCache::nameExists(const QString &name, int presetId) const
{
    for (const PresetPointDBInfo &p : m_presets)
        if (p.presetPointId == presetId && p.name == name)
            return true;
    return false;
}
