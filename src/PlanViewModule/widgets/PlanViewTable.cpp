/*
 * Shows one row per monitor window, with the names of its channels and a SpinBox for its interval.
 * The row count, m_windowCount and m_spinBoxes are kept in step, so window k is row k-1 and box
 * k-1. setWindowCount has to make the rows before a binding map is shown, since windows beyond the
 * count are skipped. initTable stores the map in m_kept, and showKept draws names and intervals
 * from it, whole or filtered by screen. Changed intervals leave through intervalChanged, the
 * operator's choice of a row through selectCurIndex.
 */
#include "PlanViewTable.h"

#include "CDevManager.h"
#include "GroupChannelRecord.h"
#include "PlanViewSaveRules.h"
#include "SpinBox.h"

#include <QHeaderView>
#include <QResizeEvent>

namespace {

// Gives an empty name when there is no device directory yet or it does not know the channel.
QString directoryName(int deviceId, int channel)
{
    GroupChannelRecord rec;
    CDevManager *dm = CDevManager::existingInstance();
    if (dm && dm->getChannel(deviceId, channel, 1, &rec))
        return rec.name;
    return QString();
}

} // namespace

PlanViewTable::PlanViewTable(QWidget *parent)
    : QTableWidget(parent), m_namer(directoryName)
{
    setWindowFlags(Qt::SubWindow);
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPixelSize(12);
    // The columns must exist before translateLanguage, because header labels are set only for
    // columns already there.
    setColumnCount(3);
    translateLanguage();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(30);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlternatingRowColors(true);
    setStyleSheet(QStringLiteral("QTableWidget{alternate-background-color:#eeeff1;selection-background-color:#228833;selection-color:white;}"
                                 "QHeaderView::section{background-color:white;color:#3a6888;}"));
    connect(this, &QTableWidget::cellClicked, this, &PlanViewTable::cellClickedSlot);
    // Nobody can be connected during construction, so the intervalChanged signals of these four
    // rows reach no one; getIntervals gives their values.
    setWindowCount(4);
    selectRow(0);
}

void PlanViewTable::translateLanguage()
{
    setHorizontalHeaderLabels({tr("Window"), tr("Bound video resources"), tr("Switching interval(s)")});
    for (int k = 1; k <= m_windowCount; ++k) {
        if (QTableWidgetItem *it = item(k - 1, 0))
            it->setText(tr("window") + QString::number(k));
    }
    // The boxes change their captions before fitColumns runs, because the caption decides the
    // minimum width it measures.
    for (SpinBox *box : qAsConst(m_spinBoxes))
        box->translateLanguage();
    fitColumns();
}

// Fills an existing, empty row. Rows have to be built in ascending order, since the box is
// appended and later found at index window - 1. The table owns the items and the box; m_spinBoxes
// only borrows the pointer.
void PlanViewTable::buildRow(int window)
{
    const int row = window - 1;
    auto *name = new QTableWidgetItem(tr("window") + QString::number(window));
    auto *names = new QTableWidgetItem;
    auto *interval = new QTableWidgetItem;
    for (QTableWidgetItem *it : {name, names, interval}) {
        it->setFont(m_font);
        it->setTextAlignment(Qt::AlignCenter);
    }
    setItem(row, 0, name);
    setItem(row, 1, names);
    setItem(row, 2, interval);
    auto *box = new SpinBox(window);
    connect(box, &SpinBox::valueChanged, this, &PlanViewTable::intervalChanged);
    connect(box, &SpinBox::selectCurIndex, this, &PlanViewTable::selectCurIndexSlot);
    setCellWidget(row, 2, box);
    m_spinBoxes.append(box);
}

// Limits n to 0..64 and touches only the difference: going from 4 to 6 builds windows 5 and 6 and
// announces their default interval, going from 6 to 4 drops the last two rows silently. Rows that
// stay keep their text and interval, and an equal count only refits the columns.
void PlanViewTable::setWindowCount(int n)
{
    n = qBound(0, n, 64);
    if (n < m_windowCount) {
        while (rowCount() > n)
            removeRow(rowCount() - 1);
        // Removing a row also disposes of its cell widget, so the borrowed pointers must go too,
        // or getIntervals would read deleted boxes.
        while (m_spinBoxes.size() > n)
            m_spinBoxes.removeLast();
        m_windowCount = n;
        return;
    }
    const int old = m_windowCount;
    setRowCount(n);
    m_windowCount = n;
    for (int k = old + 1; k <= n; ++k) {
        buildRow(k);
        // A row added again starts from the default; the interval stored
        // for the window follows what the row shows.
        emit intervalChanged(k, PlanViewSaveRules::DefaultInterval);
    }
    fitColumns();
}

// Walks the list backwards: bindings A, B, C give "C,B,A".
QString PlanViewTable::namesOf(const QList<ChannelBindDBInfo> &list) const
{
    QStringList names;
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        names.append(m_namer(it->deviceId, it->waynum));
    return names.join(QLatin1Char(','));
}

void PlanViewTable::setRowText(int window, const QString &text)
{
    if (QTableWidgetItem *it = item(window - 1, 1)) {
        it->setText(text);
        it->setToolTip(text);
    }
}

// Redraws the windows that are keys of m_kept; rows without a key keep what they show. A key whose
// bindings are all filtered out gets an empty text and the default interval.
void PlanViewTable::showKept(const std::function<bool(const ChannelBindDBInfo &)> &keep)
{
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it) {
        const int k = it.key();
        if (k < 1 || k > m_windowCount)
            continue;
        QList<ChannelBindDBInfo> shown;
        for (const ChannelBindDBInfo &b : it.value())
            if (keep(b))
                shown.append(b);
        setRowText(k, namesOf(shown));
        // The interval comes from the first binding in list order, whose name stands last in the
        // text. The box limits the value to its range, and a changed value goes out as
        // intervalChanged.
        m_spinBoxes.at(k - 1)->setValue(shown.isEmpty() ? PlanViewSaveRules::DefaultInterval
                                                        : shown.first().playTime);
    }
    selectRow(0);
}

void PlanViewTable::initTable(const BindingMap &bindings)
{
    m_kept = bindings;
    showKept([](const ChannelBindDBInfo &) { return true; });
}

// Filters m_kept without altering it, so another screen can be shown afterwards. With nothing kept
// or an id of 0 or less the table stays as it is.
void PlanViewTable::showScreenBindings(int vscreenId)
{
    if (m_kept.isEmpty() || vscreenId <= 0)
        return;
    showKept([vscreenId](const ChannelBindDBInfo &b) { return b.screenId == vscreenId; });
}

void PlanViewTable::showBindingNames(const BindingMap &bindings)
{
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        if (it.key() >= 1 && it.key() <= m_windowCount)
            setRowText(it.key(), namesOf(it.value()));
}

// Extends the text already in the row and leaves m_kept alone, so the next showKept overwrites the
// addition if the window is a key there.
void PlanViewTable::addBindingText(int window, int deviceId, int channel)
{
    if (window < 1 || window > m_windowCount)
        return;
    QString text = bindingText(window);
    if (!text.isEmpty())
        text += QLatin1Char(',');
    setRowText(window, text + m_namer(deviceId, channel));
}

void PlanViewTable::clearBindingText(int window)
{
    if (window == 0) {
        for (int k = 1; k <= m_windowCount; ++k)
            if (QTableWidgetItem *it = item(k - 1, 1))
                it->setText(QString());
        return;
    }
    if (QTableWidgetItem *it = window >= 1 ? item(window - 1, 1) : nullptr)
        it->setText(QString());
}

QList<int> PlanViewTable::getIntervals() const
{
    QList<int> list;
    for (SpinBox *box : m_spinBoxes)
        list.append(box->value());
    return list;
}

// Moves the selection without emitting selectCurIndex, so a caller that follows another widget's
// choice gets no echo.
void PlanViewTable::selectWindowRow(int window)
{
    if (window < 1 || window > m_windowCount)
        return;
    selectRow(window - 1);
    m_currentWindow = window;
}

// Changes only the kept map; the rows show it at the next redraw. Emptied lists stay as keys,
// which is what lets showKept blank their rows.
void PlanViewTable::removeDeviceBindings(int deviceId)
{
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        QList<ChannelBindDBInfo> &list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [deviceId](const ChannelBindDBInfo &b) { return b.deviceId == deviceId; }),
                   list.end());
    }
}

void PlanViewTable::clearAll()
{
    clearContents();
    setRowCount(0);
    m_windowCount = 0;
    m_spinBoxes.clear();
    m_kept.clear();
}

QString PlanViewTable::bindingText(int window) const
{
    QTableWidgetItem *it = window >= 1 ? item(window - 1, 1) : nullptr;
    return it ? it->text() : QString();
}

SpinBox *PlanViewTable::spinBoxAt(int window) const
{
    return window >= 1 && window <= m_spinBoxes.size() ? m_spinBoxes.at(window - 1) : nullptr;
}

// A click on the window that is already current is not announced again.
void PlanViewTable::cellClickedSlot(int row, int)
{
    const int n = row + 1;
    if (n == m_currentWindow)
        return;
    m_currentWindow = n;
    emit selectCurIndex(n);
}

// The box's event filter swallows the mouse press, so the table sees no click and the row has to
// be selected here.
void PlanViewTable::selectCurIndexSlot(int window)
{
    selectRow(window - 1);
    m_currentWindow = window;
    emit selectCurIndex(window);
}

void PlanViewTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    fitColumns();
}

void PlanViewTable::fitColumns()
{
    // At a width of 650 the columns get 50, 450 and 150; if a box needs 200, the names shrink to
    // 400.
    const int w = width();
    // The interval column holds its caption and field whole; the names give way.
    int interval = 3 * w / 13;
    for (SpinBox *box : qAsConst(m_spinBoxes))
        interval = qMax(interval, box->minimumSizeHint().width());
    setColumnWidth(0, w / 13);
    setColumnWidth(1, qMax(0, 12 * w / 13 - interval));
    setColumnWidth(2, interval);
}
