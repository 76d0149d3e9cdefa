#ifndef FEATURECOPIES_H
#define FEATURECOPIES_H

class NoticeView;

// The feature copies that request 903 carries: made here, handed back by the
// answer and freed here. Only copies made here and not yet freed are freed,
// so a second listener of the same answer frees nothing. GUI thread only.
class FeatureCopies
{
public:
    static float *make(const void *feature, int words);
    // True when the notice was a 903 answer whose copy was freed now.
    static bool releaseAnswered(const NoticeView &notice);
    // Copies sent and not yet answered.
    static int outstanding();
};

#endif
