#include "TvWallSourceBindTable.h"

#include "TvWallBridge.h"

#include <QHeaderView>

#include <cstring>

TvWallSourceBindTable::TvWallSourceBindTable(QWidget *parent) : QTableWidget(parent)
{
    std::memset(&m_window, 0, sizeof m_window);
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("Index"), tr("Window"), tr("Name"), tr("Time(S)"), tr("Stream Type"),
                               tr("Operate")});
    horizontalHeader()->setFixedHeight(25);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {background-color:#333333;color:#b5b6b8;border:none;}"));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(25);
    setFocusPolicy(Qt::NoFocus);
    setTextElideMode(Qt::ElideLeft);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QTableWidget{background:#454545;color:#b5b6b8;selection-color:#b5b6b8;"
                                 "selection-background-color:#636363;}"));
    setFixedHeight(122);
    connect(TvWallBridge::instance(), &TvWallBridge::wallsChanged, this, [this] {
        std::memset(&m_window, 0, sizeof m_window);
        refill();
    });
}

void TvWallSourceBindTable::setBindInfo(const TvWallWindowInfo *info)
{
    if (info)
        m_window = *info;
    refill();
}

void TvWallSourceBindTable::refill()
{
    setRowCount(0);
    const int n = m_window.usedSources();
    for (int i = 0; i < n; ++i) {
        const TvWallWindowSource &s = m_window.sources[i];
        const QString address = QString::fromUtf8(s.address, int(qstrnlen(s.address, sizeof s.address)));
        const QStringList texts{QString::number(i + 1), QString::number(m_window.window),
                                QStringLiteral("%1:%2").arg(address).arg(s.channel + 1),
                                QString::number(s.dwellSeconds), s.streamType == 0 ? tr("Main") : tr("Sub"),
                                QString()};
        insertRow(i);
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            setItem(i, c, item);
        }
    }
}

void TvWallSourceBindTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = width() - 20;
    const double shares[] = {0.5, 0.5, 1, 0.5, 0.5, 2};
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, int(w * shares[c] / 6));
}
