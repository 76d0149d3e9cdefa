#ifndef PTZPAGES_H
#define PTZPAGES_H

class PageRegistry;

// The PTZ tab shown beside the video panel of every live monitor page, and
// the pad's speed and positioning the live view follows.
class PtzPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
