#include "SimDecoderFamily.h"

#include "SimContext.h"
#include "SimDeviceFamily.h"
#include "SimSite.h"

#include <cstring>

namespace {

// Layout of the reply buffers, as the decoders write them.
enum {
    NodeRecordSize = 332, NodeMax = 64, NodeStateOffset = 48, NodeAddressOffset = 52, NodeAddressSize = 256,
    NodePortOffset = 308, NodeWebPortOffset = 312, NodeIdSize = 48,
    OutputEntrySize = 1608, OutputMax = 128, OutputIdOffset = 4, OutputIdSize = 48, OutputNameOffset = 52,
    OutputNameSize = 1556,
    SceneOperationClear = 1, NodeWebPort = 80
};

void putInt(void *buffer, int offset, int value)
{
    std::memcpy(static_cast<char *>(buffer) + offset, &value, sizeof value);
}

void putField(void *buffer, int offset, int size, const QByteArray &text)
{
    SimDeviceFamily::putText(static_cast<char *>(buffer) + offset, size, text);
}

void fillNodes(void *buffer, const SimDeviceSpec &d)
{
    const int n = qBound(0, d.nodes, int(NodeMax));
    putInt(buffer, 0, n);
    for (int i = 0; i < n; ++i) {
        const int at = 4 + i * NodeRecordSize;
        putField(buffer, at, NodeIdSize, QStringLiteral("%1-node%2").arg(d.key).arg(i + 1).toUtf8());
        putInt(buffer, at + NodeStateOffset, 0);
        putField(buffer, at + NodeAddressOffset, NodeAddressSize, d.ip.toUtf8());
        putInt(buffer, at + NodePortOffset, d.port + i + 1);
        putInt(buffer, at + NodeWebPortOffset, NodeWebPort);
    }
}

void fillOutputs(void *buffer, const SimDeviceSpec &d)
{
    const QList<SimDecoderOutput> outputs = SimDecoderFamily::outputsOf(d);
    const int n = qMin(outputs.size(), int(OutputMax));
    putInt(buffer, 0, n);
    for (int i = 0; i < n; ++i) {
        const int at = 4 + i * OutputEntrySize;
        putInt(buffer, at, outputs.at(i).state);
        putField(buffer, at + OutputIdOffset, OutputIdSize, outputs.at(i).id);
        putField(buffer, at + OutputNameOffset, OutputNameSize, outputs.at(i).name.toUtf8());
    }
}

bool isAnswered(const LogicMessage &r)
{
    switch (r.code) {
    case LogicCode::GetDecoderNodes:
    case LogicCode::GetDecoderMonitors:
    case LogicCode::SetVirtualMatrix:
    case LogicCode::GetDecoderVirtualScreens:
        return true;
    case LogicCode::SetWallScene:
        return r.value1 == SceneOperationClear;
    default:
        return false;
    }
}

} // namespace

QList<SimDecoderOutput> SimDecoderFamily::outputsOf(const SimDeviceSpec &decoder)
{
    QList<SimDecoderOutput> out;
    for (int n = 1; n <= decoder.videoOut; ++n) {
        SimDecoderOutput o;
        o.id = QStringLiteral("%1-%2").arg(decoder.key).arg(n, 2, 10, QLatin1Char('0')).toUtf8().left(OutputIdSize - 1);
        o.name = QStringLiteral("Output %1").arg(n);
        o.state = decoder.unusableOutputs.contains(n) ? 2 : 1;
        out.append(o);
    }
    return out;
}

void SimDecoderFamily::handle(const LogicMessage &request, int, SimContext &context)
{
    if (!isAnswered(request))
        return;
    const int code = request.code;
    const QByteArray deviceId = SimDeviceFamily::fieldText(request.text1, sizeof request.text1);
    const QByteArray text2 = SimDeviceFamily::fieldText(request.text2, sizeof request.text2);
    SimSite &site = context.site();
    const QString key = site.sessionDevice(deviceId);
    const SimDeviceSpec *found = key.isEmpty() || !site.isReachable(key) ? nullptr : site.device(key);
    const bool isDecoder = found && found->kind == SimDeviceSpec::Decoder;
    const SimDeviceSpec decoder = isDecoder ? *found : SimDeviceSpec();

    const Override o = isDecoder ? m_overrides.value(OverrideKey(key, code)) : Override();
    if (o.lost)
        return;
    const int result = o.fixedResult ? o.result : isDecoder ? 0 : -1;
    const qint64 latency = o.latencyMs >= 0 ? o.latencyMs : isDecoder ? decoder.latencyMs : 0;
    void *const data = request.data;
    // A matrix block stays valid until its answer: it is kept now.
    if (code == LogicCode::SetVirtualMatrix && isDecoder && result >= 0 && data)
        m_matrices.insert(key, QByteArray(static_cast<const char *>(data), MatrixSize));
    const QByteArray matrix = code == LogicCode::GetDecoderVirtualScreens ? m_matrices.value(key) : QByteArray();
    const intptr_t requester = request.requester;
    const int operation = request.value1;

    context.answerAfter(latency, [=](SimSite &, SimAnswer &a) {
        LogicMessage &m = a.message;
        m.code = code;
        m.requester = requester;
        m.value1 = result;
        m.data = data;
        SimDeviceFamily::putText(m.text1, sizeof m.text1, deviceId);
        if (code == LogicCode::SetWallScene) {
            m.value2 = operation;
            SimDeviceFamily::putText(m.text2, sizeof m.text2, text2);
        }
        if (result < 0 || !data || !isDecoder)
            return;
        if (code == LogicCode::GetDecoderNodes)
            fillNodes(data, decoder);
        else if (code == LogicCode::GetDecoderMonitors)
            fillOutputs(data, decoder);
        else if (code == LogicCode::GetDecoderVirtualScreens && matrix.size() == MatrixSize)
            std::memcpy(data, matrix.constData(), MatrixSize);
    });
}

void SimDecoderFamily::setAnswerResult(const QString &key, int code, int value1)
{
    Override &o = m_overrides[OverrideKey(key, code)];
    o.fixedResult = true;
    o.result = value1;
}

void SimDecoderFamily::setAnswerLatency(const QString &key, int code, int ms)
{
    m_overrides[OverrideKey(key, code)].latencyMs = ms;
}

void SimDecoderFamily::setAnswerLost(const QString &key, int code, bool lost)
{
    m_overrides[OverrideKey(key, code)].lost = lost;
}

void SimDecoderFamily::clearAnswerOverrides()
{
    m_overrides.clear();
}
