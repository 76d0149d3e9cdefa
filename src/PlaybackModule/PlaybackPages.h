#ifndef PLAYBACKPAGES_H
#define PLAYBACKPAGES_H

class PageRegistry;

// The playback page, as the shell builds it, and the records of a recording
// search, its segments and download tasks.
class PlaybackPages
{
public:
    static void registerWith(PageRegistry &pages);
    static void registerMetaTypes();
};

#endif
