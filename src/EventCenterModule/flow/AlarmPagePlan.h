#ifndef ALARMPAGEPLAN_H
#define ALARMPAGEPLAN_H

// Which alarms of each category a page of the stored-alarm list shows: the
// pages run over all marked alarms, then the favoured ones, then the others,
// fifty to a page.
class AlarmPagePlan
{
public:
    static constexpr int kPageSize = 50;

    struct Share
    {
        int offset = 0; // within the category
        int count = 0;  // 0: the category has no rows on the page
    };

    // ceil(total / 50); 0 for no alarms.
    static int pageCount(long long total);
    // The share of a category of size alarms that follows before alarms, on
    // page (counted from 1).
    static Share share(int page, long long before, long long size);
};

#endif
