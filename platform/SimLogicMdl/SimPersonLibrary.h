// The simulated back end's person library: the face feature length, the
// feature it extracts from a picture (SimFacePictures) and its face library,
// filled by request 903 (a person id and a copy of the feature). The 903
// answer hands the client's copy back by the same pointer, with a result
// that tests may set (0 stores the person; the client reads it as 1). Called with the back end's lock held.
// Like a server, the library outlives the client's sessions when the site
// names a file for it: read at creation, rewritten whole after each person.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

class SimContext;
struct LogicMessage;

class SimPersonLibrary
{
public:
    enum { DefaultFeatureWords = 512 };

    int featureWords() const { return m_words; }
    // Any value, also 0 or more than a client's record holds.
    void setFeatureWords(int words) { m_words = words; }
    // 1 with the feature written to words floats; 0 when the picture cannot
    // be read or shows no face.
    int extract(const QString &picturePath, float *feature) const;

    // Request 903: first integer the person id, data the feature copy.
    void add(const LogicMessage &request, SimContext &context);
    void setAddResult(int result) { m_addResult = result; }

    // Reads the library kept in the file (a missing file is an empty
    // library) and keeps every later person there. False, with the reason,
    // when the file cannot be read as a library: the library is then empty,
    // kept in memory only, and the file is left untouched.
    bool keepIn(const QString &file, QString *error);

    QList<int> personIds() const { return m_features.keys(); }
    QVector<float> featureOf(int personId) const { return m_features.value(personId); }

private:
    bool save() const;

    QString m_file;
    int m_words = DefaultFeatureWords;
    int m_addResult = 0;
    QMap<int, QVector<float>> m_features;
};
