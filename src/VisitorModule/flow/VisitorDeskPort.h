#ifndef VISITORDESKPORT_H
#define VISITORDESKPORT_H

// What the visitor desk asks of the back end besides the face feature:
// matching a feature against the face library (request 905, whose answer
// brings the feature back with the candidates) and the door output (802).
class VisitorDeskPort
{
public:
    virtual ~VisitorDeskPort() = default;
    // The feature travels with the request until its answer hands it back.
    virtual void requestMatch(int deviceId, float *feature) = 0;
    virtual void switchOutput(int deviceId, int output, bool on) = 0;
};

#endif
