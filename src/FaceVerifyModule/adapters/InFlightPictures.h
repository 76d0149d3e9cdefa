// The picture bytes of searches by picture (906) still in flight. The
// request carries only their address, so they stay here, beside the bridge,
// until an answer 906 comes (the oldest goes: the back end answers in
// order) or the bridge and its back end are gone, also when the page that
// searched gave up waiting or was closed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class CCommon;

class InFlightPictures : public QObject
{
    Q_OBJECT
public:
    // The keeper of the bridge, made on first use; lives as long as it.
    static InFlightPictures *of(CCommon *bridge);
    // The keeper of the bridge when one was made, else null.
    static InFlightPictures *existing(CCommon *bridge);

    // The address the request may carry; valid until released as above.
    const void *hold(const QByteArray &picture);
    int heldCount() const { return m_held.size(); }
    // An answer 906 came (the face port tells): the oldest bytes go.
    void answerArrived();

private:
    explicit InFlightPictures(CCommon *bridge);

    QList<QByteArray> m_held;
};
