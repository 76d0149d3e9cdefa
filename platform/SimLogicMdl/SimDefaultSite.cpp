/*
 * Supplies a complete demonstration site as text compiled into the program, together with a label
 * for where it came from, so a site can be had without a file on disk.
 */
#include "SimDefaultSite.h"

#include <QString>

QByteArray SimDefaultSite::text()
{
    // Kept in the site file format so the built-in site exercises the same reader.
    return QByteArrayLiteral(R"SITE(# Built-in demonstration site: a small campus on a private network.
option timeout=3s search-latency=800ms
# The face server keeps the persons the client registers and the channels
# bound to its libraries, across restarts; the decoders keep the wall's
# matrix, scenes and task plans.
option face-library=sim-face-library.dat face-bindings=sim-face-bindings.dat
option decoder-state=sim-decoder-state.dat

device gate encoder name="Front gate" ip=192.168.10.21 port=8000 maker=1 model=IPC-4CH channels=4 alarm-in=2 alarm-out=1 user=admin password=admin123 latency=150ms
device lobby encoder name="Lobby NVR" ip=192.168.10.22 port=8000 maker=1 model=NVR-8CH channels=8 alarm-in=4 alarm-out=2 user=admin password=admin123 latency=200ms
device parking encoder name="Car park NVR" ip=192.168.10.31 port=37777 maker=2 model=NVR-16CH channels=16 alarm-in=8 alarm-out=4 user=admin password=admin123 latency=300ms
device store encoder name="Store room" ip=192.168.10.41 port=80 maker=6 model=ONVIF-IPC channels=4 alarm-in=1 user=admin password=admin123 latency=250ms
device wall decoder name="Control room decoder" ip=192.168.10.50 port=8000 maker=1 model=DCM2207-NVD outputs=16 nodes=2 unusable=16 alarm-in=0 user=admin password=admin123 latency=200ms
device hall decoder name="Hall decoder" ip=192.168.10.51 port=8000 maker=1 model=KQ_DCM_5514_NVD outputs=1 user=admin password=admin123 latency=200ms

face-server faces ip=192.168.10.60 port=8091 user=admin password=face123 latency=150ms capacity=8
face-library faces staff name="Staff"
face-library faces visitors name="Visitors"
face-person faces staff s001 name="Lin Wei" address="Block A" licence=EMP-001
face-person faces visitors v001 name="Chen Jie" address="Visitor desk" licence=VIS-001
face-channel faces GATE-1 ip=192.168.10.21 port=8000 channel=1
face-channel faces GATE-2 ip=192.168.10.21 port=8000 channel=2

at 40s alarm gate motion channel=1 every=90s
# The gate's camera sees a few faces, for the person editor's "Take Pic".
at 50s face gate 1 channel=1 every=40s
at 70s face gate 3 channel=1 every=40s
# Visitors at the entrance for the visitor desk: register face 1 as a guest
# and face 2 on the black list in the person library; face 4 stays unknown.
at 60s face gate 2 channel=1 every=60s
at 90s face gate 4 channel=1 every=90s
at 75s alarm lobby alarm-in channel=2 every=3m
at 2m alarm parking video-loss channel=5
at 5m drop store
at 6m restore store
)SITE");
}

QString SimDefaultSite::sourceName()
{
    // A description instead of a path, as the text has no file behind it.
    return QStringLiteral("built-in site");
}
