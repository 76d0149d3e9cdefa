// Face-verification servers of the simulated back end (family 9): login and
// logout (908, 909), library search (911), binding channels to libraries
// (914, 916), the server's own video channels (917), analysis on and off
// (918, 919) and its counters (920). Request 903 goes to the person library.
//
// A picture binding is known by device address, port and channel, a video
// binding by the server's code of the channel. Buffers of 911 and 917 are
// filled when the request is handled; the 914 record goes back in its answer.
// Like a server, the bindings outlive the client's sessions when the site
// names a file for them: read at creation, rewritten after each change.
//
// Hook: register it with registerFamily(9, new SimFaceFamily(site)).
#pragma once

#include "SimFaceReports.h"
#include "SimFaceServerSpec.h"
#include "SimFamily.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

class SimFaceSearch;
class SimPersonLibrary;
class SimVisitorMatcher;
struct SimSiteSpec;

class SimFaceFamily : public SimFamily
{
public:
    enum {
        FamilyNumber = LogicCode::FaceFamily,
        LibraryEntrySize = 268,
        ChannelEntrySize = 720,
        ResultTimeout = -9997,
        ResultWrongPassword = -9998
    };

    explicit SimFaceFamily(const SimSiteSpec &site);

    void handle(const LogicMessage &request, int flag, SimContext &context) override;
    void setPersonLibrary(SimPersonLibrary *persons) { m_persons = persons; }
    // Searches by picture and by text (906, 907) go there.
    void setFaceSearch(SimFaceSearch *search) { m_search = search; }
    // Request 905 goes to the visitor desk's matching.
    void setVisitorMatcher(SimVisitorMatcher *matcher) { m_visitors = matcher; }

    // Reads the bindings kept in the file (a missing file holds none) and
    // keeps every later change there. False, with the reason, when the file
    // cannot be read as bindings: the servers then start without any, kept
    // in memory only, and the file is left untouched.
    bool keepBindingsIn(const QString &file, QString *error);

    // Control interface (called with the back end's lock held).
    QStringList serverKeys() const;
    QList<SimFaceBinding> bindings(const QString &serverKey) const;
    // The back end's ids the server is logged in under.
    QList<int> sessionsOf(const QString &serverKey) const;
    bool setLoginResult(const QString &serverKey, int result);
    // Answers of that code are dropped (the request is still carried out).
    void setLoseAnswer(int code, bool lose);
    // Periodic face reports of every channel under analysis: on, one round
    // every everyMs (at least 10 ms); off stops them. Never repeats in
    // immediate mode (one round only).
    void setReports(bool on, int everyMs, SimContext &context);
    bool reportsOn() const { return m_reportsOn; }
    void setCompareFolder(const QString &folder) { m_reports.setCompareFolder(folder); }
    QString compareFolder() const { return m_reports.compareFolder(); }
    QList<SimFaceComparison> comparisons() const { return m_reports.comparisons(); }
    void keepComparison(const SimFaceComparison &comparison) { m_reports.keep(comparison); }
    // The channels under analysis, with the persons of their libraries.
    QList<SimFaceReports::Channel> analysedChannels() const;
    // The server a login id belongs to; null when none.
    const SimFaceServerSpec *serverSpecOfSession(int serverId) const;
    QList<SimFaceServerSpec> serverSpecs() const;

private:
    struct Server
    {
        SimFaceServerSpec setup;
        QList<SimFaceBinding> bindings;
    };

    Server *serverOfSession(int serverId);
    const Server *serverOfSession(int serverId) const;
    void answer(SimContext &context, const Server *server, const LogicMessage &request,
                const std::function<void(LogicMessage &)> &fill);

    void login(const LogicMessage &request, SimContext &context);
    void logout(const LogicMessage &request, SimContext &context);
    void searchLibraries(const LogicMessage &request, SimContext &context);
    void bind(const LogicMessage &request, SimContext &context);
    void unbind(const LogicMessage &request, SimContext &context);
    void listChannels(const LogicMessage &request, SimContext &context);
    void analyse(const LogicMessage &request, SimContext &context);
    void counters(const LogicMessage &request, SimContext &context);
    void scheduleRound(SimContext &context, int generation);
    void saveBindings() const;

    qint64 m_timeoutMs;
    QList<Server> m_servers;
    QString m_bindingFile;  // empty: the bindings live in memory only
    QMap<int, QString> m_sessions;  // back-end id -> server key
    int m_nextSession = 1;
    QSet<int> m_lostCodes;
    SimFaceReports m_reports;
    bool m_reportsOn = false;
    int m_reportEveryMs = 1000;
    int m_reportGeneration = 0;   // a new setting ends the rounds of the old one
    SimPersonLibrary *m_persons = nullptr;
    SimFaceSearch *m_search = nullptr;
    SimVisitorMatcher *m_visitors = nullptr;
};
