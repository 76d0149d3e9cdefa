// The pages of one comparison-history search already fetched: the records
// of each page (copies; the back end's array goes back at once). Guarded by
// one mutex; never held across a request.
#pragma once

#include "QueryAlamrResult.h"

#include <QMap>
#include <QMutex>
#include <QVector>

#include <functional>

class ComparePageCache
{
public:
    enum { PageRecords = 10 };

    // Pages of PageRecords for total matches, rounded up; 0 for none.
    static int pagesFor(int total);
    // Whether the device directory holds a device of that id.
    using KnownDevice = std::function<bool(int deviceId)>;

    // The records of an answer's array that are used: as many of its first
    // PageRecords as have a time, taken from the front. None without an
    // array or when its first record is no face comparison.
    // The answer names one device for the whole page (the back end gives the
    // first record's), while a page may hold the comparisons of several
    // cameras: a record keeps its own device when the directory knows it and
    // takes the answer's only when its own is empty or unknown.
    static QVector<QueryAlamrResult> usedRecords(const void *array, const QString &answerDevice,
                                                 const KnownDevice &known);

    void clear();
    void store(int page, const QVector<QueryAlamrResult> &records);
    bool has(int page) const;
    QVector<QueryAlamrResult> page(int page) const;

private:
    mutable QMutex m_mutex;
    QMap<int, QVector<QueryAlamrResult>> m_pages;
};
