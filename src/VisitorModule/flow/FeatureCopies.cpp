/*
 * Tracks each copy by its address in one set, from make until releaseAnswered frees it.
 */
#include "FeatureCopies.h"

#include "FaceNoticeView.h"

#include <QSet>

#include <cstring>

namespace {

QSet<const void *> &live()
{
    static QSet<const void *> copies;
    return copies;
}

} // namespace

float *FeatureCopies::make(const void *feature, int words)
{
    if (!feature || words <= 0)
        return nullptr;
    auto *copy = new float[size_t(words)];
    std::memcpy(copy, feature, size_t(words) * sizeof(float));
    live().insert(copy);
    return copy;
}

bool FeatureCopies::releaseAnswered(const NoticeView &notice)
{
    const FaceNoticeView view = notice.as<FaceNoticeView>();
    // The code is tested first, so other notices leave the set alone. remove fails for an address
    // that is unknown, already freed or null.
    if (view.code() != LogicCode::AddPersonToLibrary || !live().remove(view.featureCopy()))
        return false;
    // The cast restores the type used with new[] in make; deleting through void pointers is
    // undefined.
    delete[] static_cast<float *>(view.featureCopy());
    return true;
}

int FeatureCopies::outstanding()
{
    return live().size();
}
