#include "ViewSource.h"

#include <QPointer>

namespace {

class NoViews : public ViewSource
{
public:
    QList<ViewRecord> views() const override { return {}; }
    bool view(int, ViewRecord *) const override { return false; }
    void storeViewSwitch(int, int) override {}
};

// Not owned; it turns null when the source is destroyed.
QPointer<ViewSource> g_source;

} // namespace

ViewSource::ViewSource(QObject *parent)
    : QObject(parent)
{
}

ViewSource::~ViewSource() = default;

ViewSource *ViewSource::instance()
{
    static NoViews none;
    return g_source ? g_source.data() : &none;
}

void ViewSource::setInstance(ViewSource *source)
{
    g_source = source;
}
