/*
 * Remembers the addresses of features whose desk has gone, and frees an answer's blocks when it
 * returns one of them.
 */
#include "LateMatchAnswers.h"

#include "LogicBlock.h"
#include "VisitorMatchView.h"

#include <QSet>

namespace {

QSet<const void *> &kept()
{
    static QSet<const void *> features;
    return features;
}

} // namespace

void LateMatchAnswers::keep(void *feature)
{
    if (feature)
        kept().insert(feature);
}

void LateMatchAnswers::forget(const void *block)
{
    // Without this, a new block at a reused address would pass for a kept feature and be freed by
    // releaseAnswered.
    kept().remove(block);
}

bool LateMatchAnswers::releaseAnswered(const NoticeView &notice)
{
    const VisitorMatchView v = notice.as<VisitorMatchView>();
    // remove comes last, so only a match answer can take a feature out of the set, and only once.
    if (!v.isMatchAnswer() || !v.feature() || !kept().remove(v.feature()))
        return false;
    for (void *block : {v.feature(), v.personIds(), v.similarities()})
        LogicBlock::FreeBlock(block);
    return true;
}

int LateMatchAnswers::outstanding()
{
    return kept().size();
}
