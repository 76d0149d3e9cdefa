/*
 * Streams a table to a separate program and turns the way that program ends into a result. start()
 * launches it, each width, number column, header and row call becomes one escaped line through
 * send(), and finish() sends the end mark, closes the input and reads the last line of standard
 * error. m_running spans start() to finish(), and lines sent outside that span are dropped. If the
 * program stops taking input midway, later lines are dropped too, so callers need not check each
 * row, but must check finish().
 */
#include "SheetExporter.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Above this much unsent input the writer waits for the program, so a large
// export never piles up in the client's memory.
constexpr qint64 kMaxPendingBytes = 256 * 1024;
constexpr int kStartTimeoutMs = 10000;
// Limits one wait for the pipe to move, not the whole export.
constexpr int kWriteTimeoutMs = 60000;
// Closing the workbook compresses everything written; a million rows take a while.
constexpr int kFinishTimeoutMs = 10 * 60 * 1000;
// Only the tail of standard error is looked at, since the line that counts comes last.
constexpr int kMaxErrorBytes = 512;

// Uses a decimal point in whatever locale the client runs, so 20 is sent as "20.00".
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

SheetExporter::SheetExporter()
    : m_program(defaultProgram())
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output is thrown away, so chatter there cannot pile up in the client; results are
    // read from standard error.
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

SheetExporter::~SheetExporter()
{
    // An export dropped before finish() still has its program running; it is killed and given up
    // to 10 seconds to go.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kStartTimeoutMs);
    }
}

QString SheetExporter::defaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vmsxlsx");
}

void SheetExporter::setProgram(const QString &program)
{
    m_program = program;
}

void SheetExporter::setSheetRows(int rows)
{
    // A one-row sheet would have room for the header alone, so 1 counts as no limit, just like 0
    // and negative numbers.
    m_sheetRows = rows >= 2 ? rows : 0;
}

bool SheetExporter::start(const QString &fileName)
{
    m_error.clear();
    m_rows = 0;
    m_cutCells = 0;
    m_inputClosed = false;
    if (fileName.isEmpty()) {
        fail(QCoreApplication::translate("SheetExporter", "No file name given."));
        return false;
    }
    // Started directly with an argument list: the file name never meets a shell.
    QStringList arguments;
    // The option goes before the file name: a limit of 500 gives "--sheet-rows 500" and then the
    // name.
    if (m_sheetRows > 0)
        arguments << QStringLiteral("--sheet-rows") << QString::number(m_sheetRows);
    m_process.start(m_program, arguments << fileName, QIODevice::ReadWrite);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        fail(QCoreApplication::translate("SheetExporter", "The exporter cannot be started: %1")
                 .arg(m_process.errorString()));
        return false;
    }
    m_running = true;
    return true;
}

void SheetExporter::setColumnWidth(int column, double width)
{
    // Column 1 with width 20 goes out as W, 1 and 20.00, parted by tabs.
    send(encodeLine({QStringLiteral("W"), QString::number(column), number(width)}));
}

void SheetExporter::setNumberColumn(int column)
{
    send(encodeLine({QStringLiteral("N"), QString::number(column)}));
}

void SheetExporter::setHeader(const QStringList &cells, double height)
{
    send(encodeLine(QStringList{QStringLiteral("H"), number(height)} + cells));
    // Counts the row even when send() drops the line, so the total describes the workbook only
    // once finish() has returned true.
    ++m_rows;
}

void SheetExporter::addRow(const QStringList &cells, double height)
{
    send(encodeLine(QStringList{QStringLiteral("R"), number(height)} + cells));
    ++m_rows;
}

bool SheetExporter::finish()
{
    // After a failed start() this keeps the error set there, so the caller can show it after
    // finish() alone.
    if (!m_running)
        return false;
    // Must go out before m_running is cleared, because send() ignores lines after that.
    send(QByteArrayLiteral("END\n"));
    m_running = false;
    // Takes effect once the bytes still queued are written, so the rows last sent are not lost.
    m_process.closeWriteChannel();
    // waitForFinished() also returns false when the program has already ended, so the state is
    // asked again before this counts as a timeout.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(kFinishTimeoutMs)
        && m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kStartTimeoutMs);
        fail(QCoreApplication::translate("SheetExporter", "The exporter did not finish."));
        return false;
    }
    // The program's own line comes last, after anything the library printed.
    const QByteArray err = m_process.readAllStandardError().right(kMaxErrorBytes).trimmed();
    // Both tests are needed: the exit code means nothing after a crash.
    if (m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0) {
        // Trimming above removed the final line feed, so this yields the last line with text. With
        // a single line lastIndexOf() gives -1, and the cut starts at 0 and takes it whole.
        readCutCells(err.mid(err.lastIndexOf('\n') + 1));
        return true;
    }
    const QString said = QString::fromUtf8(err.mid(err.lastIndexOf('\n') + 1)).trimmed();
    fail(operatorReason(said));
    return false;
}

QString SheetExporter::operatorReason(const QString &said)
{
    // The program's line is English and names paths and library details: it
    // goes to the log, the operator reads the reason in the client's language.
    if (!said.isEmpty())
        qWarning() << "SheetExporter:" << said;
    // These must match the start of the program's own messages letter for letter; other wording
    // falls through to the general reason below.
    static const QStringList notWritten = {QStringLiteral("vmsxlsx: cannot create "),
                                           QStringLiteral("vmsxlsx: cannot write ")};
    for (const QString &prefix : notWritten) {
        if (said.startsWith(prefix))
            return QCoreApplication::translate("SheetExporter",
                                               "The workbook cannot be written in the chosen folder.");
    }
    return QCoreApplication::translate("SheetExporter", "The exporter stopped.");
}

void SheetExporter::readCutCells(const QByteArray &lastLine)
{
    static const QByteArray prefix = QByteArrayLiteral("vmsxlsx: cut ");
    if (!lastLine.startsWith(prefix))
        return;
    // A line "vmsxlsx: cut 3" gives 3. Splitting an empty rest still yields one empty word, so
    // first() is valid and toInt() then reports failure, leaving the count at 0.
    const QList<QByteArray> words = lastLine.mid(prefix.size()).split(' ');
    bool ok = false;
    const int cut = words.first().toInt(&ok);
    if (ok && cut > 0) {
        m_cutCells = cut;
        qWarning() << "SheetExporter: texts longer than a cell holds were cut:" << cut;
    }
}

QString SheetExporter::noteString() const
{
    if (m_cutCells == 0)
        return QString();
    // The count picks the plural form of the translation as well as filling in %n.
    return QCoreApplication::translate("SheetExporter",
                                       "%n text(s) longer than a cell can hold were cut short.", nullptr,
                                       m_cutCells);
}

QString SheetExporter::withXlsxSuffix(const QString &fileName)
{
    // "Plan.XLSX" stays as it is, while "Plan.xls" becomes "Plan.xls.xlsx".
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".xlsx");
}

QByteArray SheetExporter::encodeLine(const QStringList &fields)
{
    QByteArray line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '\t';
        // Working on single bytes is enough: in UTF-8 the bytes of a multi-byte character are all
        // 0x80 or above and never equal a tab, line break or backslash.
        for (const char c : fields.at(i).toUtf8()) {
            switch (c) {
            case '\\': line += "\\\\"; break;
            case '\t': line += "\\t"; break;
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            default: line += c;
            }
        }
    }
    // The one raw line feed in the result, so a cell with line breaks still travels as a single
    // line.
    line += '\n';
    return line;
}

void SheetExporter::send(const QByteArray &line)
{
    if (!m_running || m_inputClosed)
        return;
    m_process.write(line);
    // Blocks the caller until no more than 256 KB is queued, which ties the export's speed to the
    // program's.
    while (m_process.bytesToWrite() > kMaxPendingBytes) {
        if (!m_process.waitForBytesWritten(kWriteTimeoutMs)) {
            // The program stopped taking input; finish() reads why.
            m_process.closeWriteChannel();
            // m_running stays set, since finish() would otherwise return before reading the exit
            // code and the message.
            m_inputClosed = true;
            return;
        }
    }
}

void SheetExporter::fail(const QString &error)
{
    m_error = error;
}
