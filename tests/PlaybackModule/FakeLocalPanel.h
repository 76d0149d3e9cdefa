// A plain stand-in for the page's local tab and list: the test chooses the
// selected file.
#pragma once

#include "ILocalRecordPanel.h"

#include <QLabel>

class FakeLocalPanel : public ILocalRecordPanel
{
public:
    FakeLocalPanel() : m_tab(new QLabel), m_list(new QLabel) {}

    QWidget *tabWidget() override { return m_tab; }
    QWidget *listWidget() override { return m_list; }
    int mode() const override { return 0; }
    void search(const QVariant &) override {}
    QString selectedFile() const override { return m_selected; }
    void clearList() override { m_selected.clear(); }
    void clearSearch() override {}
    void hidePopup() override {}
    void resetSearchFields() override {}

    void selectFile(const QString &path) { m_selected = path; }

private:
    QLabel *m_tab;
    QLabel *m_list;
    QString m_selected;
};
