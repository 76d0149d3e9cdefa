// Whether a face search may go to the server chosen in a selector: only a
// server with an address and port that the face-server manager has logged
// in; the back end's id of it comes with the answer.
#pragma once

#include <QString>

class FaceCompareDataManager;
struct VerifyServerInfo;

class SearchServerCheck
{
public:
    enum Outcome {
        Send,         // serverId is the back end's id of the server
        Incomplete,   // no address or port: nothing is said
        NotLoggedIn   // the operator is told
    };

    static Outcome check(const VerifyServerInfo &server, const FaceCompareDataManager &manager, int *serverId);
    static QString notLoggedInText();
};
