#ifndef LATEMATCHANSWERS_H
#define LATEMATCHANSWERS_H

class NoticeView;

// The features of match requests (905) whose desk went before their answers
// came. A feature in flight is the back end's until it hands it back (and it
// frees the blocks of an answer it never delivers), so a desk that goes
// leaves its features here, and the answer that brings one back has its
// blocks freed here. GUI thread only.
class LateMatchAnswers
{
public:
    static void keep(void *feature);
    // A block was just made at that address: a feature kept there was freed
    // by the back end with an answer it never delivered, and is forgotten.
    static void forget(const void *block);
    // True when the notice was the answer of a kept feature, whose blocks
    // were freed now.
    static bool releaseAnswered(const NoticeView &notice);
    // Features kept and not yet answered.
    static int outstanding();
};

#endif
