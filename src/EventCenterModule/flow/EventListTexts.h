#ifndef EVENTLISTTEXTS_H
#define EVENTLISTTEXTS_H

#include <QString>

// The words the event-processing lists and their spreadsheets show for a
// stored code.
class EventListTexts
{
public:
    // The table's "Category" column: 1 Notice, 3 Important, 4 Alarm, else Normal.
    static QString levelText(int alarmLevel);
    // The spreadsheet's level: 2 normal, 3 important, 4 alarm, else notice level.
    static QString sheetLevelText(int alarmLevel);
    // 100 Alarm Receipt, 1001 Disposed, 1002 Ignored, else Not Receipt.
    static QString disposeText(int dealResult);
    // The system log's types 1001 to 1006, else Unknown.
    static QString logTypeText(int type);
    // A count as a whole number (a million reads "1000000", never "1e+06").
    static QString pageLabel(int page, int pageCount, long long total);
};

#endif
