// The periodic reports of the simulated face servers: every round, each
// channel under analysis reports in turn a capture (804 of type 154) and a
// comparison (804 of type 153) of the same person of its libraries, to every
// login of the camera. A comparison carries one to five 1,080-byte hits, best
// first: the library persons whose similarity to the captured face reaches
// the threshold; every third comparison leaves to the client the names and
// pictures of the persons the channel's reports named before. Pictures are written under the comparison folder the client hands
// over. Everything derives from the persons' ids and the report's number.
// Not locked: the back end guards it with its own lock.
#pragma once

#include "LogicMdl.h"
#include "SimFaceServerSpec.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class SimContext;
class SimSite;

class SimFaceReports
{
public:
    enum { HitSize = 1080, MaxHits = 5, HitThreshold = 60, MaxKept = 100000 };

    // A channel under analysis with the persons of its libraries.
    struct Channel
    {
        QString serverKey;
        SimFaceBinding binding;
        QList<SimFacePersonSpec> persons;
    };

    void setCompareFolder(const QString &folder) { m_folder = folder; }
    QString compareFolder() const { return m_folder; }

    // One round over the channels; reports are due at once.
    void round(const QList<Channel> &channels, SimSite &site, SimContext &context);
    // Every comparison so far, oldest first (the newest MaxKept).
    QList<SimFaceComparison> comparisons() const { return m_history; }
    void keep(const SimFaceComparison &comparison);

    // The hits of a face seen of person 'seen' (best first, at most MaxHits).
    static QList<SimFaceHit> hitsFor(const QList<SimFacePersonSpec> &persons, const QString &seen, int number);
    // Writes one hit as a 1,080-byte item.
    static void putHit(unsigned char *item, const SimFaceHit &hit);
    // Writes the 153 record; the item block is allocated with new[].
    static void fillComparison(LogicMessage &m, const SimFaceComparison &c, int channel0);

    // The person's library picture under the comparison folder (written on
    // first use); empty without a folder.
    static QString libraryPicture(const QString &compareFolder, const SimFacePersonSpec &person);

private:
    QString m_folder;
    QMap<QString, int> m_numbers;   // server key and channel code -> reports so far
    QMap<QString, QSet<QString>> m_named;  // the same -> persons a report has named
    QList<SimFaceComparison> m_history;
};
