#pragma once

#include <QByteArray>

// The "Decode-text" drag data of a decoder or one of its outputs:
// "<id, at least six digits>_<middle>_<kind>". The middle is the decoder's
// name (kind 0), a DCM2207-family output identifier (kind 1) or a
// KQ_DCM_5514-family output number counted from 1 in six digits (kind 2).
// A drop may come from any program, so parse() accepts nothing else.
class DecodeText
{
public:
    enum Kind { DecoderItem = 0, NamedOutput = 1, NumberedOutput = 2 };
    enum { MaxBytes = 255, MaxOutputIdBytes = 63 };

    static const char *mimeType() { return "Decode-text"; }

    // Texts longer than MaxBytes are cut there, as the tree's buffer does.
    static QByteArray decoder(int deviceId, const QByteArray &name);
    static QByteArray namedOutput(int deviceId, const QByteArray &outputId);
    // number counted from 1.
    static QByteArray numberedOutput(int deviceId, int number);

    struct Parsed
    {
        int deviceId = 0;
        Kind kind = DecoderItem;
        QByteArray middle;     // name or output identifier
        int outputNumber = 0;  // kind 2: counted from 1
    };
    // False for anything but a decimal id above 0, a kind digit 0 to 2, an
    // output identifier of 1 to 63 bytes (kind 1) or a six-digit output
    // number from 1 (kind 2).
    static bool parse(const QByteArray &text, Parsed *out);

private:
    static QByteArray compose(int deviceId, const QByteArray &middle, Kind kind);
};
