// A plan store in a temporary folder, a device directory of one group with
// 20 video channels and 2 alarm inputs of device 1, message boxes answered
// by the test, and the operation-log rows the pages write.
#pragma once

#include "CSearchTree.h"
#include "DeviceTreeChecks.h"
#include "EventPlanManage.h"
#include "FakeSources.h"
#include "LogDBInfo.h"
#include "StoreFileFixture.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QTreeWidgetItem>

#include <memory>

// Registers its own directory and message box hook globally, so only one fixture can be in use at
// a time and it must stay where it was built.
class WizardFixture
{
public:
    enum { Device = 1, Group = 1, VideoChannels = 20, AlarmInputs = 2 };

    WizardFixture()
        : files(new StoreFileFixture(QStringLiteral("db_eventplan.db"))),
          plans(new EventPlanManage(files->path(), EventPlanLinks()))
    {
        QList<DeviceTreeChannel> entries;
        for (int c = 1; c <= VideoChannels; ++c)
            entries << FakeDirectory::channel(Device, c, QStringLiteral("Cam %1").arg(c));
        for (int c = 1; c <= AlarmInputs; ++c)
            entries << FakeDirectory::channel(Device, c, QStringLiteral("Input %1").arg(c), TreeNodeData::AlarmInput);
        directory.addDevice(Device, QStringLiteral("Dev"), VideoChannels, 0, AlarmInputs, 1, Group);
        directory.addGroup(Group, QStringLiteral("Hall"), entries);
        DeviceDirectorySource::setInstance(&directory);
        // The answer is read when a box opens, so a test can change it between two steps.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return answer;
        });
    }
    ~WizardFixture()
    {
        // The hook and the directory source point into this object and are taken back first. Then
        // the plan store lets go of its file before the folder is deleted.
        ZMessageBox::setAnswerHook(nullptr);
        DeviceDirectorySource::setInstance(nullptr);
        plans.reset();
        files.reset();
    }

    // Keeps just the text of a row, decoded from UTF-8; the function must not be called after the
    // fixture is gone.
    std::function<void(LogDBInfo &)> logWriter()
    {
        return [this](LogDBInfo &row) { logs << Utf8Text::read(row.log); };
    }

    // The operator the pages' log rows name.
    static QString user() { return QStringLiteral("operator1"); }
    static std::function<QString()> userName()
    {
        return [] { return user(); };
    }

    // Device, channel and kind share one number: channel 7 of device 1 gives 10070 plus the kind.
    // This stays unique while the kind is below 10 and the channel below 1000.
    static int key(int channel, int kind = TreeNodeData::VideoChannel)
    {
        return Device * 10000 + channel * 10 + kind;
    }

    // Stores a plan as the wizard would: sources of one type, linked channels.
    int storePlan(const QString &name, int alarmType, const QList<int> &sourceChannels,
                  const QList<int> &linkedChannels = {}, int level = 0)
    {
        plans->resetEditState();
        plans->setEditMode(EventPlanManage::EditSaved);
        // Read before the rows are built, since every source and link names its plan by this
        // number in parentSN.
        const int id = plans->getEditPlanId();
        EventPlanRecord p;
        // Starting from the record being edited keeps its values in the fields not set here.
        plans->getEditPlan(p);
        Utf8Text::copy(p.Name, name);
        p.AlarmType = alarmType;
        p.Level = level;
        plans->setEditPlan(p);
        QList<EPChannelRecord> sources;
        for (int c : sourceChannels) {
            EPChannelRecord s;
            s.parentSN = id;
            s.ChannelId = key(c);
            s.DeviceId = Device;
            s.Num = c;
            s.AlarmType = alarmType;
            sources << s;
        }
        plans->setEditSources(sources);
        QList<EPLinkChannelRecord> links;
        for (int c : linkedChannels) {
            EPLinkChannelRecord l;
            l.parentSN = id;
            l.ChannelId = key(c);
            l.DeviceId = Device;
            l.Num = c;
            l.Link = 1;
            links << l;
        }
        plans->setEditLinkChannels(links);
        // Writes the plan, sources and links collected above, so it has to come last; a refused
        // write gives -1 instead of the ID.
        if (!plans->addPlan())
            return -1;
        return id;
    }

    static QTreeWidgetItem *item(CSearchTree *tree, int channel, int kind = TreeNodeData::VideoChannel)
    {
        QTreeWidget *t = tree->tree();
        for (int g = 0; g < t->topLevelItemCount(); ++g) {
            // The operator opens the group: its channels are made then.
            t->expandItem(t->topLevelItem(g));
            for (int c = 0; c < t->topLevelItem(g)->childCount(); ++c) {
                QTreeWidgetItem *child = t->topLevelItem(g)->child(c);
                // Number and kind are both compared, as video channel 1 and alarm input 1 of the
                // device have the same number. With no match the result is null.
                const TreeNodeData n = DeviceTreeChecks::nodeOf(child);
                if (n.deviceId == Device && n.channel == channel && n.nodeType == kind)
                    return child;
            }
        }
        return nullptr;
    }

    // A click on a channel's box, as the operator makes it.
    static void click(CSearchTree *tree, int channel, int kind = TreeNodeData::VideoChannel)
    {
        QTreeWidgetItem *i = item(tree, channel, kind);
        if (!i)
            return;
        // Setting the state in code does not emit itemClicked, so the signal is sent by hand,
        // after the change as with a real click. A partly checked box becomes checked.
        i->setCheckState(0, i->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        emit tree->tree()->itemClicked(i, 0);
    }

    static QList<int> ticked(CSearchTree *tree, int kind = TreeNodeData::VideoChannel)
    {
        QList<int> out;
        // Runs to 20 for either kind: for alarm inputs, 3 to 20 find no item and are skipped. The
        // result is in ascending order.
        for (int c = 1; c <= VideoChannels; ++c)
            if (QTreeWidgetItem *i = item(tree, c, kind))
                if (i->checkState(0) == Qt::Checked)
                    out << c;
        return out;
    }

    std::unique_ptr<StoreFileFixture> files;
    std::unique_ptr<EventPlanManage> plans;
    FakeDirectory directory;
    QStringList messages;
    QStringList logs;
    int answer = ZMessageBox::Yes;
};
