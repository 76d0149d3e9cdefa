#ifndef PUSHTARGETSOURCES_H
#define PUSHTARGETSOURCES_H

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Where the push target dialogs find their choices: the sub-stations (in
// list order) and the decoders (ascending device id), each as id and name,
// and the name of one id (false when it no longer exists). defaults() reads
// the sub-station lookup the shell installs and the device directory.
struct PushTargetSources
{
    using Choices = QList<QPair<int, QString>>;

    std::function<Choices()> subStations;
    std::function<bool(int id, QString *name)> subStationName;
    std::function<Choices()> decoders;
    std::function<bool(int id, QString *name)> decoderName;

    static PushTargetSources defaults();
};

#endif
