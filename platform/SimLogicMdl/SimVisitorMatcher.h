// Face matching of the visitor desk (request 905): the feature the client
// sends is compared with every person of the simulated face library, and the
// answer names the most similar persons with their similarity in percent.
// The answer hands back the client's feature and two arrays (person ids and
// similarities, 4-byte integers) allocated for the client to free. Tests may
// delay, lose, empty or break the answers (a count with the similarity
// array missing). Called with the back end's lock held.
#pragma once

#include "LogicMdl.h"

class SimContext;
class SimPersonLibrary;

struct SimVisitorMatchSettings
{
    int delayMs = 80;
    bool lose = false;       // the answer never comes (its blocks are freed here)
    bool empty = false;      // no candidates
    bool malformed = false;  // candidates claimed, the similarity array missing
};

class SimVisitorMatcher
{
public:
    enum { MaxCandidates = 5 };

    explicit SimVisitorMatcher(const SimPersonLibrary &persons) : m_persons(persons) {}

    void handle(const LogicMessage &request, SimContext &context);
    void setSettings(const SimVisitorMatchSettings &settings) { m_settings = settings; }
    int answered() const { return m_answered; }

private:
    const SimPersonLibrary &m_persons;
    SimVisitorMatchSettings m_settings;
    int m_answered = 0;
};
