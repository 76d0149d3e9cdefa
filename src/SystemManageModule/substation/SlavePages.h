#pragma once

class PageRegistry;

// The sub-station page and the record types of the sub-stations.
class SlavePages
{
public:
    static void registerWith(PageRegistry &pages);
};
